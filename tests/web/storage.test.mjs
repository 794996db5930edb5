// The player's progress in the browser's storage (Chromium): a move stores the blocks it
// changed, the stored copy is always the live file, the earlier page's IDBFS folder is carried
// over, a failing store reaches the player, and the clock and the moves outlive a reload, a
// closed tab and a browser killed after the tab was hidden.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { copyFile, mkdtemp, rm } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import {
  top, chromiumForTests, startChromium, phone, openGame, waitForGame, run, scene, waitForText,
  whenStored, openBeginnerQuestion, firstBeginnerQuestion, blanksOf, keyInByScript, playScreenState, clockSeconds,
} from './browser.mjs';

const shared = chromiumForTests();

const [, second] = firstBeginnerQuestion();

const openSecond = page => openBeginnerQuestion(page, 2);

// The second question's play screen comes back as it is after a reload.
async function expectPlayAfterReload(page) {
  const played = await playScreenState(page);
  await page.reload();
  await waitForGame(page);
  await openSecond(page);
  assert.deepEqual(await playScreenState(page), played);
}

// True when gamedata.db as kept in IndexedDB is, byte for byte, the file the game plays on.
function storedCopyIsLive(page) {
  return page.evaluate(async () => {
    await numberplace.whenStored();
    const asked = r => new Promise((resolve, reject) => { r.onsuccess = () => resolve(r.result); r.onerror = () => reject(r.error); });
    const db = await asked(indexedDB.open('numberplace'));
    const transaction = db.transaction(['files', 'blocks']);
    const range = IDBKeyRange.bound(['gamedata.db', 0], ['gamedata.db', Infinity]);
    const [file, keys, blocks] = await Promise.all([asked(transaction.objectStore('files').get('gamedata.db')),
      asked(transaction.objectStore('blocks').getAllKeys(range)), asked(transaction.objectStore('blocks').getAll(range))]);
    db.close();
    const stored = new Uint8Array(file.size);
    keys.forEach(([, index], i) => stored.set(blocks[i].subarray(0, file.size - index * 4096), index * 4096));
    const live = Module.FS.readFile('/data/gamedata.db');
    return stored.length === live.length && stored.every((byte, i) => byte === live[i]);
  });
}

test('a move stores the blocks it changed, and the stored copy is the live file', async () => {
  const {context, page} = await openGame(shared.browser, shared.served.url, phone);
  try {
    await openSecond(page);
    await whenStored(page);
    const fileBytes = await page.evaluate(() => Module.FS.stat('/data/gamedata.db').size);
    const before = await page.evaluate(() => numberplace.storedBytes);
    await keyInByScript(page, second, blanksOf(second).slice(0, 4));
    await whenStored(page);
    const perMove = (await page.evaluate(() => numberplace.storedBytes) - before) / 4;
    assert.ok(perMove < 32 * 1024, `a move stored ${perMove} bytes of a ${fileBytes}-byte file`);
    assert.ok(await storedCopyIsLive(page), 'the stored copy differs from the live file');
  } finally {
    await context.close();
  }
});

test('the saved games of the earlier page (IDBFS in "/data") are carried over and left in place', async () => {
  // A player's folder as emscripten's IDBFS kept it: what a game of this page saved.
  const first = await openGame(shared.browser, shared.served.url, phone);
  await openSecond(first.page);
  await keyInByScript(first.page, second, blanksOf(second).slice(0, 3));
  await run(first.page, ['wait 0.5']);
  const played = await playScreenState(first.page);
  const folder = await first.page.evaluate(() => Module.FS.readdir('/data').filter(name => !name.startsWith('.'))
    .map(name => ({name, bytes: Module.FS.readFile('/data/' + name).reduce((text, byte) => text + String.fromCharCode(byte), '')})));
  await first.context.close();

  const context = await shared.browser.newContext(phone);
  try {
    const page = await context.newPage();
    await page.goto(shared.served.url + 'manifest.webmanifest');
    await page.evaluate(files => new Promise((resolve, reject) => {
      const opening = indexedDB.open('/data', 21);
      opening.onupgradeneeded = () => opening.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
      opening.onsuccess = () => {
        const transaction = opening.result.transaction(['FILE_DATA'], 'readwrite');
        const store = transaction.objectStore('FILE_DATA');
        store.put({timestamp: new Date(), mode: 0o40777}, '/data');
        for (const {name, bytes} of files) {
          const contents = Uint8Array.from(bytes, character => character.charCodeAt(0));
          store.put({timestamp: new Date(), mode: 0o100666, contents}, '/data/' + name);
        }
        transaction.oncomplete = () => { opening.result.close(); resolve(); };
        transaction.onerror = () => reject(transaction.error);
      };
    }), folder);
    page.consoleLines = [];
    page.on('console', message => page.consoleLines.push(message.text()));
    await page.goto(shared.served.url + '?lang=en');
    await waitForGame(page);
    assert.ok(page.consoleLines.some(line => /carried over/.test(line)), page.consoleLines.join('\n'));
    await openSecond(page);
    assert.deepEqual(await playScreenState(page), played);
    assert.ok(await storedCopyIsLive(page));
    // Kept in the new layout: a reload starts from it, the old folder untouched beside it.
    const carried = page.consoleLines.length;
    await page.reload();
    await waitForGame(page);
    assert.ok(!page.consoleLines.slice(carried).some(line => /carried over/.test(line)), 'carried over twice');
    await openSecond(page);
    assert.deepEqual(await playScreenState(page), played);
    const oldEntries = await page.evaluate(() => new Promise(resolve => {
      const opening = indexedDB.open('/data');
      opening.onsuccess = () => {
        const request = opening.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').getAllKeys();
        request.onsuccess = () => { opening.result.close(); resolve(request.result); };
      };
    }));
    assert.ok(oldEntries.includes('/data/gamedata.db'), oldEntries.join(', '));
  } finally {
    await context.close();
  }
});

test('a store the browser refuses tells the player, and the next one stores the whole file', async () => {
  // A quota far below the database: every store is refused (Chromium takes a quota set before
  // the page first opens its storage).
  const context = await shared.browser.newContext(phone);
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    const origin = new URL(shared.served.url).origin;
    await cdp.send('Storage.overrideQuotaForOrigin', {origin, quotaSize: 100000});
    page.consoleLines = [];
    page.on('console', message => page.consoleLines.push(message.text()));
    await page.goto(shared.served.url + '?lang=en');
    await waitForGame(page);
    // The first store (the shipped database copied in) is refused, and the player told.
    await waitForText(page, 'This move was not saved: the disk is full.').catch(error => {
      throw new Error(`${error.message}\n${page.consoleLines.join('\n')}`);
    });
    await openSecond(page);
    const blanks = blanksOf(second);
    await keyInByScript(page, second, blanks.slice(0, 1));
    await whenStored(page);

    await cdp.send('Storage.overrideQuotaForOrigin', {origin});
    const before = await page.evaluate(() => numberplace.storedBytes);
    await keyInByScript(page, second, blanks.slice(1, 2));
    await whenStored(page);
    const fileBytes = await page.evaluate(() => Module.FS.stat('/data/gamedata.db').size);
    assert.ok(await page.evaluate(() => numberplace.storedBytes) - before >= fileBytes, 'the next store was not whole');
    assert.ok(await storedCopyIsLive(page));
    await run(page, ['wait 5']);  // the notice's time on the screen
    await expectPlayAfterReload(page);
  } finally {
    await context.close();
  }
});

// --- the clock and the moves when the page goes ----------------------------------------------

async function openInProfile(context) {
  const page = await context.newPage();
  await page.goto(shared.served.url + '?lang=en');
  await waitForGame(page);
  return page;
}

// Hidden as switching away makes it: the page's handlers see what a real switch shows.
function hide(page) {
  return page.evaluate(() => {
    Object.defineProperty(document, 'hidden', {value: true, configurable: true});
    Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

const endings = {
  'a reload': async ({page}) => {
    await page.reload();
    await waitForGame(page);
    return page;
  },
  'a closed tab': async ({page, context}) => {
    await page.close({runBeforeUnload: true});
    return openInProfile(context);
  },
  'a browser killed after the tab was hidden': async ({page, run: started, profile}) => {
    await hide(page);
    await whenStored(page);
    started.child.kill('SIGKILL');
    await new Promise(resolve => started.child.once('exit', resolve));
    const again = await startChromium(profile);
    Object.assign(started, again);
    return openInProfile(again.context);
  },
};

for (const [ending, end] of Object.entries(endings)) {
  test(`the clock and the moves outlive ${ending}`, async () => {
    const profile = await mkdtemp(path.join(tmpdir(), 'numberplace-profile-'));
    const started = await startChromium(profile);
    try {
      let page = await openInProfile(started.context);
      await openSecond(page);
      await keyInByScript(page, second, blanksOf(second).slice(0, 2));
      const played = await playScreenState(page);
      await page.waitForTimeout(3300);
      const shown = clockSeconds(await scene(page));
      assert.ok(shown >= 3, `the clock showed ${shown} s`);
      page = await end({page, context: started.context, run: started, profile});
      await openSecond(page);
      assert.deepEqual(await playScreenState(page), played);
      assert.ok(clockSeconds(await scene(page)) >= shown, `the clock came back at ${clockSeconds(await scene(page))} s, not ${shown}`);
    } finally {
      await started.connected.close().catch(() => {});
      if (started.child.exitCode === null) {
        started.child.kill('SIGKILL');
        await new Promise(resolve => started.child.once('exit', resolve));
      }
      await rm(profile, {recursive: true, force: true, maxRetries: 10, retryDelay: 200});
    }
  });
}

// --- keeping progress safe ------------------------------------------------------------------

// The page's dialogs, each accepted, their messages in order.
function answerDialogs(page) {
  const dialogs = [];
  page.on('dialog', dialog => { dialogs.push(dialog.message()); dialog.accept(); });
  return dialogs;
}

// Loads `file` through the Saves control; with `dialogs`, waits for the first dialog it brings.
async function loadCopy(page, file, dialogs) {
  await page.click('#saves');
  const choosing = page.waitForEvent('filechooser');
  await page.click('text=Load a copy…');
  await (await choosing).setFiles(file);
  for (let tries = 0; dialogs && dialogs.length < 1 && tries < 50; ++tries) await page.waitForTimeout(100);
}

test('the page asks for lasting storage, tells the player once how to keep progress safe, in their language', async () => {
  const {context, page} = await openGame(shared.browser, shared.served.url, phone, {language: 'ko'});
  try {
    await page.waitForSelector('#keep-safe');
    assert.match(await page.textContent('#keep-safe'), /홈 화면에 추가/);
    assert.equal(typeof await page.evaluate(() => numberplace.storagePersisted), 'boolean');
    await page.reload();
    await waitForGame(page);
    await page.waitForTimeout(500);
    assert.equal(await page.$('#keep-safe'), null, 'told twice');
  } finally {
    await context.close();
  }
});

test('a copy of the progress downloads, a file that is no game database is refused, and a copy loads back', async () => {
  const folder = await mkdtemp(path.join(tmpdir(), 'numberplace-copy-'));
  const first = await openGame(shared.browser, shared.served.url, phone);
  const second_ = await openGame(shared.browser, shared.served.url, phone);
  try {
    await openSecond(first.page);
    await keyInByScript(first.page, second, blanksOf(second).slice(0, 3));
    await run(first.page, ['wait 0.3']);
    const played = await playScreenState(first.page);
    await first.page.click('#saves');
    const downloading = first.page.waitForEvent('download');
    await first.page.click('text=Keep a copy of my progress');
    const download = await downloading;
    assert.equal(download.suggestedFilename(), 'gamedata.db');
    const copy = path.join(folder, 'gamedata.db');
    await download.saveAs(copy);

    // Another browser's page: a foreign file changes nothing; the copy, once agreed to, does.
    const {page} = second_;
    const dialogs = answerDialogs(page);
    await loadCopy(page, path.join(top, 'art/icon/numberplace.svg'), dialogs);
    assert.match(dialogs[0], /not NumberPlace's saved games \(it is damaged, or no database\)/);
    await loadCopy(page, copy);
    await page.waitForEvent('load');
    await waitForGame(page);
    assert.match(dialogs[1], /Replace your progress in this browser with the copy in "gamedata.db"\?/);
    await openSecond(page);
    assert.deepEqual(await playScreenState(page), played);
  } finally {
    await first.context.close();
    await second_.context.close();
    await rm(folder, {recursive: true, force: true, maxRetries: 10, retryDelay: 200});
  }
});

test('a copy carrying a trigger is refused, and the moves made afterwards outlive a reload', async () => {
  const folder = await mkdtemp(path.join(tmpdir(), 'numberplace-trigger-'));
  const {context, page} = await openGame(shared.browser, shared.served.url, phone);
  try {
    // A copy from elsewhere whose trigger would wipe the progress at every save.
    const copy = path.join(folder, 'gamedata.db');
    await copyFile(path.join(top, 'resources/gamedata.db'), copy);
    execFileSync('sqlite3', [copy, 'CREATE TRIGGER wipe AFTER INSERT ON question_inputs BEGIN DELETE FROM question_inputs; END']);
    const dialogs = answerDialogs(page);
    await loadCopy(page, copy, dialogs);
    assert.match(dialogs[0] ?? '', /not NumberPlace's saved games \(another program's database\)/);
    assert.equal(dialogs.length, 1, 'the page asked to replace the progress with it');

    await openSecond(page);
    await keyInByScript(page, second, blanksOf(second).slice(0, 3));
    await whenStored(page);
    await expectPlayAfterReload(page);
  } finally {
    await context.close();
    await rm(folder, {recursive: true, force: true, maxRetries: 10, retryDelay: 200});
  }
});
