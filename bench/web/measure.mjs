// Measures one build of the page in one engine and prints one JSON object:
//   node bench/web/measure.mjs ENGINE PAGE_DIR [kill]
// ENGINE: chromium, firefox or webkit. Figures: the first frame of a cold start, bytes stored
// in IndexedDB per move, the time from a tap on a number key to the move stored, main-loop callbacks a second on a still list
// and on the play screen, and a probe of the two places a page can keep blocks (IndexedDB and
// the origin private file system). With "kill" (Chromium only): how often a move is lost when
// the browser is killed a few milliseconds after the tap. NP_BENCH_MOVES moves (30), and
// NP_BENCH_KILLS trials for each delay (4).
import path from 'node:path';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';

const [engineName, pageDir, mode] = process.argv.slice(2);
process.env.NP_PAGE_DIR = path.resolve(pageDir);
const browserHelpers = await import(path.resolve('tests/web/browser.mjs'));
const { engines } = await import(path.resolve('tests/web/engines.mjs'));
const {
  servePage, waitForGame, scene, nodeNamed, centre, cssPoint, firstBeginnerQuestion, massPoint, blanksOf,
  shownTexts, openBeginnerQuestion, startChromium, touchTap,
} = browserHelpers;

const moves = Number(process.env.NP_BENCH_MOVES || 30);
const killTrials = Number(process.env.NP_BENCH_KILLS || 4);
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const round = value => Math.round(value * 100) / 100;
const [question] = firstBeginnerQuestion();

const openFirstQuestion = driver => openBeginnerQuestion(driver, 1);

// The page's time of the next finger or button coming down, as the event says it was made
// (so the driver's own delay stays out of the figure).
function markNextPress(driver) {
  return driver.evaluate(() => {
    window.numberplacePressedAt = null;
    const mark = event => {
      if (window.numberplacePressedAt === null) window.numberplacePressedAt = event.timeStamp;
    };
    for (const type of ['touchstart', 'pointerdown', 'mousedown']) addEventListener(type, mark, {capture: true, once: true});
  });
}

// Until the store after `stores` has finished; the time it finished.
function storedAfter(driver, stores) {
  return driver.evaluate(stores => new Promise(resolve => {
    const poll = () => numberplace.stores > stores ? numberplace.whenStored().then(() => resolve(numberplace.lastStoredAt))
                                                   : setTimeout(poll, 1);
    poll();
  }), stores);
}

function callbacksIn(driver, ms) {
  return driver.evaluate(ms => new Promise(resolve => {
    const from = numberplace.frames;
    setTimeout(() => resolve((numberplace.frames - from) * 1000 / ms), ms);
  }), ms);
}

// Bytes a store writes: counted by the page, or (an earlier page storing files whole) the
// database's size for every store.
const storeCounters = driver => driver.evaluate(() => ({
  stores: numberplace.stores,
  bytes: numberplace.storedBytes ?? numberplace.stores * Module.FS.stat('/data/gamedata.db').size,
}));

async function movesFigures(driver) {
  await driver.waitForTimeout(1000);
  const listCallbacks = await callbacksIn(driver, 3000);
  const keys = await openFirstQuestion(driver);
  await driver.waitForTimeout(1000);
  const playCallbacks = await callbacksIn(driver, 3000);
  await driver.evaluate(() => numberplace.whenStored());
  const blanks = blanksOf(question);
  const before = await storeCounters(driver);
  const taps = [];
  for (let i = 0; i < moves; ++i) {
    const index = blanks[i % blanks.length];
    // A wrong digit, then the eraser: the board never fills, every tap is a move.
    const digit = i % 2 === 0 ? String(question.answer[index] % 9 + 1) : 'erase';
    if (i % 2 === 0) {
      await driver.touchTap(massPoint(index));
      await driver.evaluate(() => numberplace.whenStored());
    }
    const {stores} = await storeCounters(driver);
    await markNextPress(driver);
    await driver.touchTap(centre(nodeNamed(keys, 'Button_' + digit)));
    const storedAt = await storedAfter(driver, stores);
    const tappedAt = await driver.evaluate(() => window.numberplacePressedAt);
    taps.push(storedAt - tappedAt);
  }
  const after = await storeCounters(driver);
  return {
    callbacksPerSecond: {list: round(listCallbacks), play: round(playCallbacks)},
    bytesPerMove: Math.round((after.bytes - before.bytes) / moves),
    tapToStoredMs: {median: round(median(taps)), max: round(Math.max(...taps))},
  };
}

// Two blocks of 4 KB written where a page can keep them: one IndexedDB transaction, and the
// origin private file system's writable stream into a 1 MB file (its sync access handle, the
// fast way, exists only in workers; the game's SQLite runs on the page's own thread).
function storageProbe(driver) {
  return driver.evaluate(async () => {
    const now = () => performance.now();
    const median = values => values.length ? [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] : null;
    const block = new Uint8Array(4096).fill(7);
    const asked = r => new Promise((resolve, reject) => { r.onsuccess = () => resolve(r.result); r.onerror = () => reject(r.error); });
    const opening = indexedDB.open('numberplace-probe', 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore('blocks');
    const db = await asked(opening);
    const idb = [];
    for (let i = 0; i < 20; ++i) {
      const start = now();
      const transaction = db.transaction(['blocks'], 'readwrite', {durability: 'strict'});
      transaction.objectStore('blocks').put(block, 2 * i);
      transaction.objectStore('blocks').put(block, 2 * i + 1);
      if (transaction.commit) transaction.commit();
      await new Promise(resolve => { transaction.oncomplete = resolve; });
      idb.push(now() - start);
    }
    db.close();
    indexedDB.deleteDatabase('numberplace-probe');
    const opfs = [];
    let syncHandle = 'no origin private file system';
    if (navigator.storage && navigator.storage.getDirectory) {
      try {
        const root = await navigator.storage.getDirectory();
        const handle = await root.getFileHandle('numberplace-probe.db', {create: true});
        const writer = await handle.createWritable();
        await writer.write(new Uint8Array(1 << 20));
        await writer.close();
        for (let i = 0; i < 20; ++i) {
          const start = now();
          const stream = await handle.createWritable({keepExistingData: true});
          await stream.seek(8192 * (i % 100));
          await stream.write(block);
          await stream.write(block);
          await stream.close();
          opfs.push(now() - start);
        }
        syncHandle = typeof handle.createSyncAccessHandle === 'function' ? 'on the page' : 'in workers only';
        await root.removeEntry('numberplace-probe.db');
      } catch (error) {
        syncHandle = `unusable here (${error.name})`;
      }
    }
    const round = value => value === null ? null : Math.round(value * 10) / 10;
    return {indexedDbMs: round(median(idb)), opfsStreamMs: round(median(opfs)), opfsSyncAccessHandle: syncHandle};
  });
}

// --- the browser killed right after a tap (Chromium) -----------------------------------------
async function startKillable(profile) {
  const started = await startChromium(profile);
  const page = await started.context.newPage();
  await page.setViewportSize({width: 390, height: 844});
  page.cdpSession = await page.context().newCDPSession(page);
  await page.cdpSession.send('Emulation.setTouchEmulationEnabled', {enabled: true});
  return {...started, page};
}

async function killWindow(url) {
  const delays = [0, 20, 40, 60, 100];
  const lost = Object.fromEntries(delays.map(delay => [delay, 0]));
  const profile = await mkdtemp(path.join(tmpdir(), 'numberplace-kill-'));
  const blanks = blanksOf(question);
  const copiesOf = async (page, digit) => shownTexts(await scene(page)).filter(text => text === digit).length;
  let trial = 0;
  try {
    for (const delay of delays) {
      for (let i = 0; i < killTrials; ++i, ++trial) {
        let browser = await startKillable(profile);
        await browser.page.goto(url + '?lang=en');
        await waitForGame(browser.page);
        const keys = await openFirstQuestion(browser.page);
        const index = blanks[trial % blanks.length];
        const digit = String(question.answer[index]);
        await touchTap(browser.page, massPoint(index));
        await browser.page.evaluate(() => numberplace.whenStored());
        const before = await copiesOf(browser.page, digit);
        // The finger comes down on the key (a number key acts then), and the browser dies.
        await browser.page.cdpSession.send('Input.dispatchTouchEvent', {type: 'touchStart',
          touchPoints: [await cssPoint(browser.page, centre(nodeNamed(keys, 'Button_' + digit)))]});
        await new Promise(resolve => setTimeout(resolve, delay));
        browser.child.kill('SIGKILL');
        await new Promise(resolve => browser.child.once('exit', resolve));
        browser = await startKillable(profile);
        await browser.page.goto(url + '?lang=en');
        await waitForGame(browser.page);
        await openFirstQuestion(browser.page);
        if (await copiesOf(browser.page, digit) <= before) lost[delay] += 1;
        // Back to a blank for the next trial.
        await touchTap(browser.page, massPoint(index));
        await touchTap(browser.page, centre(nodeNamed(keys, 'Button_erase')));
        await browser.page.evaluate(() => numberplace.whenStored());
        await browser.connected.close();
        browser.child.kill('SIGKILL');
        await new Promise(resolve => browser.child.once('exit', resolve));
      }
    }
  } finally {
    await rm(profile, {recursive: true, force: true});
  }
  return {trialsPerDelay: killTrials, lostByDelayMs: lost};
}

const served = await servePage();
try {
  if (mode === 'kill') {
    console.log(JSON.stringify({engine: engineName, page: pageDir, killWindow: await killWindow(served.url)}));
  } else {
    const driver = await engines[engineName].launch();
    try {
      await driver.goto(served.url + '?lang=en');
      await waitForGame(driver);
      const firstFrameMs = round(await driver.evaluate(() => numberplace.firstFrameAt));
      const figures = await movesFigures(driver);
      console.log(JSON.stringify({engine: engineName, page: pageDir, firstFrameMs, ...figures, storage: await storageProbe(driver)}));
    } finally {
      await driver.close();
    }
  }
} finally {
  served.server.closeAllConnections();
  served.server.close();
}
