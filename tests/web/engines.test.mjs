// The main flow of a phone player in Firefox and WebKitGTK (Chromium plays the whole suite in
// game.test.mjs): load, open a question by touch, enter numbers and memos, reload and find
// them, the back key by the browser's back and by Escape, and a start with no network.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  servePage, waitForGame, scene, nodeNamed, nodeWithText, centre, waitForText, waitForScene, whenStored, firstBeginnerQuestion, massPoint, saveShot,
  blanksOf, keyIn, playScreenState, shotAgainstCanvas, beginnerRow, questionRow, clockSeconds, coveringGame,
} from './browser.mjs';
import { engines } from './engines.mjs';

const tap = (driver, point) => driver.touchTap(point);

async function waitFor(driver, condition, failure) {
  for (let waited = 0; waited < 8000; waited += 200) {
    if (await driver.evaluate(condition)) return;
    await driver.waitForTimeout(200);
  }
  throw new Error(failure);
}

async function openQuestion(driver, number) {
  await tap(driver, beginnerRow);
  await waitForScene(driver, 'QuestionSelect');
  await tap(driver, questionRow(number));
  return waitForScene(driver, 'NumberPlace');
}

// Memo digits at a blank: the pencil key, the mass, two number keys, the pencil key again.
async function keyInMemos(driver, keys, index, digits) {
  await tap(driver, centre(nodeNamed(keys, 'Button_yosoku')));
  await tap(driver, massPoint(index));
  for (const digit of digits) await tap(driver, centre(nodeNamed(keys, 'Button_' + digit)));
  await tap(driver, centre(nodeNamed(keys, 'Button_yosoku')));
}

async function mainFlow(driver) {
  let served = await servePage();
  try {
    await driver.goto(served.url + '?lang=en');
    await waitForGame(driver);
    assert.equal((await scene(driver)).scene, 'Select');
    // The hint on keeping progress comes, whether or not the browser answers on lasting storage.
    await waitFor(driver, () => !!document.getElementById('keep-safe'), 'the hint never came');

    // Numbers and memos by touch, kept across a reload.
    const [, second] = firstBeginnerQuestion();
    const keys = await openQuestion(driver, 2);
    const blanks = blanksOf(second);
    await keyIn(driver, tap, second, blanks.slice(0, 3));
    await keyInMemos(driver, keys, blanks[3], [second.answer[blanks[3]], '9' === second.answer[blanks[3]] ? '8' : '9']);
    const played = await playScreenState(driver);
    assert.ok(played.length > 0);
    await saveShot(driver, `${driver.name}-play`);
    await whenStored(driver);
    // The seconds since the last move outlive a reload, whether or not the leaving page's store ends.
    await driver.waitForTimeout(3200);
    const shown = clockSeconds(await scene(driver));
    await driver.reload();
    await waitForGame(driver);
    const reopened = await openQuestion(driver, 2);
    assert.ok(clockSeconds(reopened) >= shown, `the clock came back at ${clockSeconds(reopened)} s, not ${shown}`);
    await driver.waitForTimeout(300);
    assert.deepEqual(await playScreenState(driver), played);
    // Drawn whole at the device's pixels, by WebGL or (headless Firefox) the software path.
    const box = await driver.evaluate(() => {
      const {width, height} = canvas.getBoundingClientRect();
      return [canvas.width, canvas.height, devicePixelRatio, Math.round(width), Math.round(height)];
    });
    assert.deepEqual(box.slice(0, 2).map(pixels => Math.round(pixels / box[2])), box.slice(3));
    const {difference} = await shotAgainstCanvas(driver);
    assert.ok(difference < 8, `the shot differs from the page by ${difference}`);

    // The browser's back and Escape are the back key; the page stays.
    await driver.goBack();
    await waitForText(driver, 'Go back to the puzzle list?');
    // A back the question did not take keeps the page.
    await driver.goBack();
    await driver.waitForTimeout(500);
    assert.ok((await driver.url()).startsWith(served.url), await driver.url());
    const asked = await waitForText(driver, 'Go back to the puzzle list?');
    await tap(driver, centre(nodeWithText(asked, 'Go Back')));
    await waitForScene(driver, 'QuestionSelect');
    await driver.pressEscape();
    await waitForScene(driver, 'Select');
    await tap(driver, beginnerRow);
    await waitForScene(driver, 'QuestionSelect');
    await driver.goBack();
    await waitForScene(driver, 'Select');
    assert.ok((await driver.url()).startsWith(served.url), await driver.url());

    // With the server gone the service worker starts the page.
    await driver.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await driver.reload();
    await waitForGame(driver);
    await driver.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    served.server.closeAllConnections();
    await new Promise(resolve => served.server.close(resolve));
    served = null;
    await driver.reload();
    await waitForGame(driver);
    assert.equal((await scene(driver)).scene, 'Select');
    await saveShot(driver, `${driver.name}-offline`);
    assert.deepEqual(driver.consoleLines.filter(line => line.startsWith('pageerror')), []);
  } finally {
    served?.server.closeAllConnections();
    served?.server.close();
  }
}

for (const name of ['firefox', 'webkit']) {
  const engine = engines[name];
  test(`${name}: touch, numbers and memos across a reload, back and Escape, offline start`,
       {skip: engine.available() ? false : `no ${name} here (apt-get install ${engine.missing})`}, async () => {
    const driver = await engine.launch();
    try {
      await mainFlow(driver);
    } finally {
      await driver.close();
    }
  });
}

// A test of WebKitGTK alone, on the page served afresh and started: body(driver, served).
function webKitTest(name, body) {
  test(`webkit: ${name}`, {skip: engines.webkit.available() ? false : `no webkit here (apt-get install ${engines.webkit.missing})`},
       async () => {
    const driver = await engines.webkit.launch();
    const served = await servePage();
    try {
      await driver.goto(served.url + '?lang=en');
      await waitForGame(driver);
      await body(driver, served);
    } finally {
      await driver.close();
      served.server.close();
    }
  });
}

webKitTest('the clock outlives a closed tab, whether or not the leaving page\'s store ends', async (driver, served) => {
  await openQuestion(driver, 3);
  await driver.waitForTimeout(3200);
  const shown = clockSeconds(await scene(driver));
  assert.ok(shown >= 3, `the clock showed ${shown} s`);
  await driver.reopenInNewTab(served.url + '?lang=en');
  await waitForGame(driver);
  const reopened = await openQuestion(driver, 3);
  assert.ok(clockSeconds(reopened) >= shown, `the clock came back at ${clockSeconds(reopened)} s, not ${shown}`);
});

webKitTest('the page\'s controls and the hint keep off the game at phone, tablet and landscape sizes', async driver => {
  await waitFor(driver, () => !!document.getElementById('keep-safe'), 'the hint never came');
  for (const [width, height] of [[360, 640], [390, 844], [412, 915], [820, 1180], [844, 390]]) {
    await driver.resize(width, height);
    await driver.waitForTimeout(500);
    const {width: inside, height: tall} = driver.viewportSize();
    await saveShot(driver, `webkit-page-${inside}x${tall}`);
    assert.deepEqual(await coveringGame(driver), [], `${inside}x${tall}: covered`);
  }
});
