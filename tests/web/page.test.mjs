// The page around the game in Chromium: its controls beside the game at every size, the back
// key under a question, a first visit on a slow link, and the clock of a leaving page (a start
// on a network that never answers is in game.test.mjs, beside the offline start).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import {
  chromiumForTests, pageDir, phone, openGame, waitForGame, scene, nodeWithText, centre, touchTap, waitForScene, waitForText,
  whenStored, saveShot, clockSeconds, beginnerRow, questionRow, gameArea, firstBeginnerQuestion, coveringGame,
} from './browser.mjs';

const shared = chromiumForTests();

const sizes = [
  {width: 360, height: 640, language: 'en'}, {width: 390, height: 844, language: 'ja'},
  {width: 412, height: 915, language: 'ko'}, {width: 820, height: 1180, language: 'en'},
  {width: 844, height: 390, language: 'ja'}, {width: 640, height: 360, language: 'en'},
];

test('the page\'s controls and the hint sit beside the game at every size; the document has the player\'s language', async () => {
  for (const {width, height, language} of sizes) {
    const {context, page} = await openGame(shared.browser, shared.served.url, {...phone, viewport: {width, height}}, {language});
    try {
      const name = `page-${width}x${height}-${language}`;
      await page.waitForSelector('#keep-safe');
      await page.waitForTimeout(300);
      await saveShot(page, name);
      assert.deepEqual(await coveringGame(page), [], `${name}: covered with the hint`);
      assert.equal(await page.evaluate(() => document.documentElement.lang), language);
      // The game is as large as the band of the controls leaves it, and no smaller.
      const area = await gameArea(page);
      const band = await page.evaluate(() => document.getElementById('controls').getBoundingClientRect().toJSON());
      const room = width > height ? {w: width - band.width, h: height} : {w: width, h: height - band.height};
      assert.ok(Math.abs(area.width / 320 - Math.min(room.w / 320, room.h / 548)) < 0.01, `${name}: the game is smaller than its room`);

      await page.getByRole('button', {name: language === 'ko' ? '확인' : 'OK'}).click();
      await page.waitForTimeout(300);
      assert.deepEqual(await coveringGame(page), [], `${name}: covered without the hint`);
    } finally {
      await context.close();
    }
  }
});

test('a second back under the play screen\'s question keeps the page, and the question answers', async () => {
  const {context, page} = await openGame(shared.browser, shared.served.url, phone);
  try {
    await touchTap(page, beginnerRow);
    await waitForScene(page, 'QuestionSelect');
    await touchTap(page, questionRow(1));
    await waitForScene(page, 'NumberPlace');
    const url = page.url();
    await page.goBack();
    await waitForText(page, 'Go back to the puzzle list?');
    for (let backs = 0; backs < 2; ++backs) {
      await page.goBack();
      await page.waitForTimeout(500);
    }
    assert.equal(page.url(), url);
    const asked = await waitForText(page, 'Go back to the puzzle list?');
    await touchTap(page, centre(nodeWithText(asked, 'Go Back')));
    await waitForScene(page, 'QuestionSelect');
    await page.goBack();
    await waitForScene(page, 'Select');
    assert.equal(page.url(), url);
  } finally {
    await context.close();
  }
});

test('a first visit on a slow link shows the loading screen\'s progress bar at once, and it moves', async () => {
  const context = await shared.browser.newContext(phone);
  try {
    const page = await context.newPage();
    shared.served.network = 400 * 1024;
    await page.goto(shared.served.url + '?lang=en', {waitUntil: 'commit'});
    const bar = page.getByRole('progressbar', {name: 'Loading NumberPlace'});
    await bar.waitFor({timeout: 2000});
    await saveShot(page, 'page-loading');
    const first = Number(await bar.getAttribute('aria-valuenow'));
    await page.waitForTimeout(3000);
    const later = Number(await bar.getAttribute('aria-valuenow'));
    assert.ok(later > first && later < 100, `the bar went from ${first} to ${later}`);
  } finally {
    shared.served.network = null;
    shared.served.server.closeAllConnections();
    await context.close();
  }
});

test('a newer build is taken whole at the next start, and never under a page running the older one', async () => {
  const context = await shared.browser.newContext(phone);
  const buildOf = page => page.evaluate(() => window.numberplaceBuild || 'first');
  try {
    let page = await context.newPage();
    await page.goto(shared.served.url + '?lang=en');
    await waitForGame(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    // The next build: a file changed, and the service worker's version with it.
    const worker = await readFile(path.join(pageDir, 'service-worker.js'), 'utf8');
    const facts = await readFile(path.join(pageDir, 'pageFacts.js'), 'utf8');
    shared.served.replaced.set('service-worker.js', worker.replace(/"version": "\w+"/, '"version": "next"'));
    shared.served.replaced.set('pageFacts.js', facts + 'window.numberplaceBuild = "next";\n');
    await page.reload();
    await waitForGame(page);
    assert.equal(await buildOf(page), 'first');
    const waiting = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      for (let tries = 0; tries < 100 && !registration.waiting; ++tries) await new Promise(resolve => setTimeout(resolve, 100));
      return !!registration.waiting;
    });
    assert.ok(waiting, 'the next build was never kept');
    await page.reload();
    await waitForGame(page);
    assert.equal(await buildOf(page), 'first', 'a reload of the open page mixed in the next build');
    await page.close();
    page = await context.newPage();
    await page.goto(shared.served.url + '?lang=en');
    await waitForGame(page);
    assert.equal(await buildOf(page), 'next');
  } finally {
    shared.served.replaced.clear();
    await context.close();
  }
});

// The seconds a leaving page wrote at once are folded in by the next start: a later clock
// raises the stored one (or is the first result of a question never saved), an earlier one
// keeps it.
test('the clock a leaving page kept is folded in at the next start, never lowering a saved one', async () => {
  const {context, page} = await openGame(shared.browser, shared.served.url, phone);
  const open = async number => {
    await touchTap(page, beginnerRow);
    await waitForScene(page, 'QuestionSelect');
    await touchTap(page, questionRow(number));
    return clockSeconds(await waitForScene(page, 'NumberPlace'));
  };
  try {
    await open(1);
    await page.waitForTimeout(2200);
    await page.evaluate(() => dispatchEvent(new Event('pagehide')));
    const left = await page.evaluate(() => localStorage.getItem('numberplace.leavingClock'));
    assert.match(left, /^\d+ [2-9]$/);
    const [question] = left.split(' ');
    await whenStored(page);
    // Put in place as the next page starts (the page leaving writes its own).
    await page.addInitScript(() => {
      const kept = sessionStorage.getItem('kept');
      if (kept !== null) localStorage.setItem('numberplace.leavingClock', kept);
      sessionStorage.removeItem('kept');
    });
    const [, second] = firstBeginnerQuestion();
    for (const [kept, number, shown] of [[`${question} 400`, 1, 400], [`${question} 7`, 1, 400], ['', 1, 400],
                                         [`${second.id} 50`, 2, 50]]) {
      await page.evaluate(kept => sessionStorage.setItem('kept', kept), kept);
      await page.reload();
      await waitForGame(page);
      assert.equal(await open(number), shown, `kept "${kept}"`);
      assert.equal(await page.evaluate(() => localStorage.getItem('numberplace.leavingClock')), null);
    }
  } finally {
    await context.close();
  }
});
