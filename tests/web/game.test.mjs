// The game's page in a real browser, played by touch on a phone and by mouse on a desktop.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { chromium } from 'playwright-core';
import {
  chromiumForTests, chromiumPath, phone, desktop, openGame, waitForGame, run, scene, shownTexts, nodeNamed, nodeWithText,
  centre, touchTap, mouseTap, waitForScene, waitForText, whenStored, firstBeginnerQuestion, massPoint, saveShot,
  blanksOf, keyIn, keyInByScript, playScreenState, shotAgainstCanvas, clockSeconds, beginnerRow, questionRow,
} from './browser.mjs';

const shared = chromiumForTests();

// Hidden and shown as switching tabs makes it, the page's handlers seeing what a real switch shows.
async function setHidden(page, hidden) {
  await page.evaluate(value => {
    Object.defineProperty(document, 'hidden', {value, configurable: true});
    Object.defineProperty(document, 'visibilityState', {value: value ? 'hidden' : 'visible', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function wholeFlow(device, tap) {
  const {context, page} = await openGame(shared.browser, shared.served.url, device);
  try {
    // The category list, all questions still to play.
    let dump = await scene(page);
    assert.equal(dump.scene, 'Select');
    assert.equal(shownTexts(dump).filter(text => text === '0/120').length, 5);

    // A question opens and is solved by taps; the clear dialog shows its time.
    const [first, second] = firstBeginnerQuestion();
    await tap(page, beginnerRow);
    await waitForScene(page, 'QuestionSelect');
    await tap(page, questionRow(1));
    await waitForScene(page, 'NumberPlace');
    await keyIn(page, tap, first);
    dump = await waitForText(page, 'Complete!');
    const time = shownTexts(dump).find(text => text.startsWith('Time '));
    assert.match(time, /^Time \d\d:\d\d$/);
    await tap(page, centre(nodeWithText(dump, 'OK')));
    await waitForScene(page, 'QuestionSelect');

    // Half of the second question played, then the page reloaded.
    await tap(page, questionRow(2));
    await waitForScene(page, 'NumberPlace');
    await keyIn(page, tap, second, blanksOf(second).slice(0, 5));
    const halfPlayed = await playScreenState(page);
    await whenStored(page);
    await page.reload();
    await waitForGame(page);

    // The list shows the first question cleared with its time; the second comes back as left.
    await tap(page, beginnerRow);
    dump = await waitForScene(page, 'QuestionSelect');
    assert.ok(shownTexts(dump).includes(time.slice('Time '.length)), `the list shows ${time}: ${shownTexts(dump)}`);
    await tap(page, questionRow(2));
    await waitForScene(page, 'NumberPlace');
    await page.waitForTimeout(300);
    assert.deepEqual(await playScreenState(page), halfPlayed);
    assert.deepEqual(page.consoleLines.filter(line => line.startsWith('pageerror')), []);
    return page;
  } finally {
    if (!process.env.NP_KEEP) await context.close();
  }
}

test('on a phone: a puzzle solved by touch, cleared with its time, kept across a reload', async () => {
  await wholeFlow(phone, touchTap);
});

test('progress outlives closing the browser', async () => {
  const profile = await mkdtemp(path.join(tmpdir(), 'numberplace-profile-'));
  const [, second] = firstBeginnerQuestion();
  const openProfile = async () => {
    const context = await chromium.launchPersistentContext(profile, {...phone, executablePath: chromiumPath()});
    const {page} = await openGame(shared.browser, shared.served.url, phone, {context});
    await touchTap(page, beginnerRow);
    await waitForScene(page, 'QuestionSelect');
    await touchTap(page, questionRow(2));
    await waitForScene(page, 'NumberPlace');
    return {context, page};
  };
  try {
    let {context, page} = await openProfile();
    await keyIn(page, touchTap, second, blanksOf(second).slice(0, 3));
    const played = await playScreenState(page);
    await whenStored(page);
    await context.close();
    ({context, page} = await openProfile());
    await page.waitForTimeout(300);
    assert.deepEqual(await playScreenState(page), played);
    await context.close();
  } finally {
    await rm(profile, {recursive: true, force: true, maxRetries: 10, retryDelay: 200});
  }
});

test('on a desktop: the same flow with a mouse', async () => {
  await wholeFlow(desktop, mouseTap);
});

test('the browser\'s back and Escape are the back key; a hidden tab stops the clock', async () => {
  const {context, page} = await openGame(shared.browser, shared.served.url, phone);
  try {
    await touchTap(page, beginnerRow);
    await waitForScene(page, 'QuestionSelect');
    await page.goBack();
    await waitForScene(page, 'Select');
    await touchTap(page, beginnerRow);
    await waitForScene(page, 'QuestionSelect');
    await page.keyboard.press('Escape');
    await waitForScene(page, 'Select');

    // A back as the screen changes is kept for the next screen, as a key is.
    await touchTap(page, beginnerRow);
    await page.goBack();
    await page.waitForTimeout(1500);
    assert.equal((await scene(page)).scene, 'Select');

    await touchTap(page, beginnerRow);
    await waitForScene(page, 'QuestionSelect');
    await touchTap(page, questionRow(3));
    await waitForScene(page, 'NumberPlace');
    await page.waitForTimeout(2200);
    await setHidden(page, true);
    const hiddenAt = clockSeconds(await scene(page));
    await page.waitForTimeout(2500);
    assert.equal(clockSeconds(await scene(page)), hiddenAt, 'the clock stood still while hidden');
    await setHidden(page, false);
    await page.waitForTimeout(2500);
    assert.ok(clockSeconds(await scene(page)) >= hiddenAt + 2, 'the clock runs again once shown');
  } finally {
    await context.close();
  }
});

test('the back key on the first screen ends the game and leaves the page', async () => {
  const {context, page} = await openGame(shared.browser, shared.served.url, phone);
  try {
    // Once the screen has settled and the main loop sleeps, as a player would press it.
    await waitForScene(page, 'Select');
    await page.waitForTimeout(1000);
    await page.keyboard.press('Escape');
    await page.waitForURL('about:blank', {timeout: 10000});
  } finally {
    await context.close();
  }
});

test('the canvas follows rotation at the device pixel ratio, and taps still land', async () => {
  const {context, page} = await openGame(shared.browser, shared.served.url, phone);
  try {
    // A drawing buffer pixel for every device pixel of the canvas, whatever band the page's
    // controls take.
    const pixelsPerCss = () => page.evaluate(() => {
      const box = canvas.getBoundingClientRect();
      return [canvas.width / box.width, canvas.height / box.height].map(ratio => Math.round(ratio * 100) / 100);
    });
    assert.deepEqual(await pixelsPerCss(), [3, 3]);
    await page.setViewportSize({width: 844, height: 390});
    await page.waitForTimeout(300);
    assert.deepEqual(await pixelsPerCss(), [3, 3]);
    await touchTap(page, beginnerRow);
    await waitForScene(page, 'QuestionSelect');
    await saveShot(page, 'en-5-landscape');
  } finally {
    await context.close();
  }
});

test('links open in a new tab; sharing falls back to the clipboard and a download', async () => {
  const context = await shared.browser.newContext({...phone, permissions: ['clipboard-read', 'clipboard-write']});
  // No store page is reached from a test; the new tab gets a stand-in.
  await context.route(/^https:/, route => route.fulfill({body: 'a store page', contentType: 'text/plain'}));
  const {page} = await openGame(shared.browser, shared.served.url, phone, {context});
  try {
    let dump = await scene(page);
    const opened = context.waitForEvent('page');
    await touchTap(page, centre(nodeWithText(dump, 'More Apps')));
    const storePage = await opened;
    await storePage.waitForURL(/^https:\/\//);
    await storePage.close();
    await page.bringToFront();
    assert.ok(page.consoleLines.some(line => /^host: openUrl https:/.test(line)), page.consoleLines.join('\n'));

    await touchTap(page, centre(nodeWithText(dump, 'Share')));
    await page.waitForTimeout(300);
    assert.match(await page.evaluate(() => navigator.clipboard.readText()), /NumberPlace/);

    const [first] = firstBeginnerQuestion();
    await touchTap(page, beginnerRow);
    await waitForScene(page, 'QuestionSelect');
    await touchTap(page, questionRow(1));
    await waitForScene(page, 'NumberPlace');
    await keyInByScript(page, first);
    dump = await waitForText(page, 'Complete!');
    const download = page.waitForEvent('download');
    const shareButton = dump.nodes.find(node => node.shown && node.type === 'Button' && node.text === 'Share');
    await touchTap(page, centre(shareButton));
    assert.equal((await download).suggestedFilename(), 'numberplace.jpg');
  } finally {
    await context.close();
  }
});

test('a second tab is refused and leaves the first one\'s saves alone', async () => {
  const {context, page} = await openGame(shared.browser, shared.served.url, phone);
  try {
    const second = await context.newPage();
    await second.goto(shared.served.url);
    await second.waitForFunction(() => window.numberplace && numberplace.refused, null, {timeout: 10000});
    assert.match(await second.textContent('#notice'), /already open in another tab/);
    assert.equal(await second.evaluate(() => numberplace.started), false);
    await run(page, ['wait 0.1']);
  } finally {
    await context.close();
  }
});

test('the script player in the page answers with dumps, shots of the screen and the bad line', async () => {
  const {context, page} = await openGame(shared.browser, shared.served.url, phone);
  try {
    const result = await run(page, ['wait 0.5', 'dump /tmp/a.json']);
    assert.equal(JSON.parse(result.dumps[0].text).scene, 'Select');
    await touchTap(page, beginnerRow);
    await waitForScene(page, 'QuestionSelect');
    const {difference, brightness} = await shotAgainstCanvas(page);
    assert.ok(brightness > 100, `the shot is dark (${brightness})`);
    assert.ok(difference < 8, `the shot differs from the canvas by ${difference}`);
    await assert.rejects(run(page, ['wait 0.1', 'tap @Nope']), /line 2 \("tap @Nope"\): no visible node named "Nope"/);
  } finally {
    await context.close();
  }
});

// Main loop callbacks in the next `ms` of the page's time.
function callbacksIn(page, ms) {
  return page.evaluate(ms => new Promise(resolve => {
    const from = numberplace.frames;
    setTimeout(() => resolve(numberplace.frames - from), ms);
  }), ms);
}

test('the main loop sleeps on a still list, wakes once a second for the play clock, and on a touch', async () => {
  const {context, page} = await openGame(shared.browser, shared.served.url, phone);
  try {
    await page.waitForTimeout(1000);
    assert.ok(await callbacksIn(page, 2000) <= 1, 'the still list kept the main loop running');
    await touchTap(page, beginnerRow);
    await waitForScene(page, 'QuestionSelect');
    await touchTap(page, questionRow(1));
    await waitForScene(page, 'NumberPlace');
    await page.waitForTimeout(1000);
    const clockCalls = await callbacksIn(page, 3000);
    assert.ok(clockCalls >= 2 && clockCalls <= 8, `${clockCalls} callbacks in 3 s of the play clock`);
    const shown = clockSeconds(await scene(page));
    await page.waitForTimeout(2100);
    assert.ok(clockSeconds(await scene(page)) >= shown + 2, 'the clock did not run while the loop slept');
    // A touch wakes it: the digit is entered at once.
    const [first] = firstBeginnerQuestion();
    const blank = blanksOf(first)[0], digit = first.answer[blank];
    const copies = async () => shownTexts(await scene(page)).filter(text => text === digit).length;
    const before = await copies();
    await touchTap(page, massPoint(blank));
    await touchTap(page, centre(nodeNamed(await scene(page), 'Button_' + digit)));
    assert.equal(await copies(), before + 1);
  } finally {
    await context.close();
  }
});

test('works offline after the first visit, and starts at once on a network that never answers', async () => {
  const context = await shared.browser.newContext(phone);
  try {
    const page = await context.newPage();
    await page.goto(shared.served.url + '?lang=en');
    await waitForGame(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();   // the service worker now controls the page and has kept its files
    await waitForGame(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    await page.reload();
    await waitForGame(page);
    assert.equal((await scene(page)).scene, 'Select');

    // A captive portal: connections taken, never answered.
    await context.setOffline(false);
    shared.served.network = 'dead';
    const startedAt = Date.now();
    await page.reload({waitUntil: 'commit'});
    await waitForGame(page);
    assert.ok(Date.now() - startedAt < 5000, `the start took ${Date.now() - startedAt} ms`);
    assert.equal((await scene(page)).scene, 'Select');
  } finally {
    shared.served.network = null;
    shared.served.server.closeAllConnections();
    await context.close();
  }
});

test('a question\'s answer reaches the console only with ?debug', async () => {
  const [first] = firstBeginnerQuestion();
  for (const [query, shown] of [['', false], ['&debug', true]]) {
    const {context, page} = await openGame(shared.browser, shared.served.url, phone, {query});
    try {
      await touchTap(page, beginnerRow);
      await waitForScene(page, 'QuestionSelect');
      await touchTap(page, questionRow(1));
      await waitForScene(page, 'NumberPlace');
      assert.equal(page.consoleLines.some(line => line.includes(first.answer)), shown, `with '${query}'`);
    } finally {
      await context.close();
    }
  }
});

test('every screen in en, ja and ko', async () => {
  for (const language of ['en', 'ja', 'ko']) {
    const {context, page} = await openGame(shared.browser, shared.served.url, phone, {language});
    try {
      const [first] = firstBeginnerQuestion();
      await page.waitForTimeout(300);
      await saveShot(page, `${language}-1-categories`);
      await touchTap(page, beginnerRow);
      await waitForScene(page, 'QuestionSelect');
      await page.waitForTimeout(700);
      await saveShot(page, `${language}-2-questions`);
      await touchTap(page, questionRow(1));
      await waitForScene(page, 'NumberPlace');
      await page.waitForTimeout(700);
      await saveShot(page, `${language}-3-play`);
      const blanks = blanksOf(first);
      const last = blanks.pop();
      await keyInByScript(page, first, blanks);
      await keyIn(page, touchTap, first, [last]);
      await page.waitForTimeout(1200);
      await saveShot(page, `${language}-4-cleared`);
    } finally {
      await context.close();
    }
  }
});
