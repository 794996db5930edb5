// Measures the browser version in headless chromium: what the page transfers, the time from
// navigation to the first drawn frame (cold, and warm from the service worker's cache), the
// steady frame, and the time from a tap on a number key to the move being safe in IndexedDB.
// Prints one JSON object. Usage: node bench/web/measure.mjs
import { gzipSync, brotliCompressSync } from 'node:zlib';
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
const {
  servePage, launch, phone, openGame, waitForGame, scene, nodeNamed, centre, touchTap, cssPoint, waitForScene,
  firstBeginnerQuestion, massPoint, pageDir,
} = await import(path.resolve('tests/web/browser.mjs'));

const runs = Number(process.env.NP_BENCH_RUNS || 5);
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const round = value => Math.round(value * 100) / 100;

function transferSizes() {
  const files = {};
  let raw = 0, gzip = 0, brotli = 0;
  for (const name of readdirSync(pageDir)) {
    const bytes = readFileSync(path.join(pageDir, name));
    const entry = {raw: bytes.length, gzip: gzipSync(bytes, {level: 9}).length, brotli: brotliCompressSync(bytes).length};
    files[name] = entry;
    raw += entry.raw; gzip += entry.gzip; brotli += entry.brotli;
  }
  const fontsDir = path.resolve('resources/fonts');
  const fonts = readdirSync(fontsDir).filter(name => /\.(ttf|otf)$/.test(name))
    .reduce((sum, name) => sum + readFileSync(path.join(fontsDir, name)).length, 0);
  return {files, total: {raw, gzip, brotli}, fontsInData: fonts};
}

const served = await servePage();
const browser = await launch();

async function firstFrame(context) {
  const page = await context.newPage();
  await page.goto(served.url + '?lang=en');
  await waitForGame(page);
  const at = await page.evaluate(() => numberplace.firstFrameAt);
  return {page, at};
}

const cold = [], warm = [];
for (let i = 0; i < runs; ++i) {
  const context = await browser.newContext(phone);
  const first = await firstFrame(context);
  cold.push(first.at);
  await first.page.evaluate(() => navigator.serviceWorker.ready);
  await first.page.close();
  const again = await firstFrame(context);   // served by the service worker
  warm.push(again.at);
  await context.close();
}

// Steady frames on the category list, and the work of each inside the page: an idle frame
// (nothing moves, nothing is drawn) and a drawn one (the script player's frames all draw).
const {context, page} = await openGame(browser, served.url, phone);
await page.waitForTimeout(500);
const steady = await page.evaluate(() => new Promise(resolve => {
  const work = [];
  let started = 0;
  const oldPre = Module.preMainLoop, oldPost = Module.postMainLoop;
  Module.preMainLoop = () => { started = performance.now(); };
  Module.postMainLoop = () => { work.push(performance.now() - started); oldPost(); };
  const frames = numberplace.frames, from = performance.now();
  setTimeout(() => {
    Module.preMainLoop = oldPre;
    Module.postMainLoop = oldPost;
    const sorted = work.sort((a, b) => a - b);
    resolve({interval: (performance.now() - from) / (numberplace.frames - frames),
             workMedian: sorted[Math.floor(sorted.length / 2)], workP95: sorted[Math.floor(sorted.length * 0.95)]});
  }, 3000);
}));

const drawn = await page.evaluate(() => {
  const frames = 60, start = performance.now();
  numberplace.run([`wait ${frames / 30}`]);
  return (performance.now() - start) / frames;
});

// A tap on a number key to the move stored in IndexedDB.
const [question] = firstBeginnerQuestion();
await touchTap(page, {x: 40, y: 444});
await waitForScene(page, 'QuestionSelect');
await touchTap(page, {x: 40, y: 484});
const play = await waitForScene(page, 'NumberPlace');
const blanks = [...question.question].map((digit, index) => digit === '0' ? index : -1).filter(index => index >= 0);
const cdp = await context.newCDPSession(page);
const saves = [];
for (const index of blanks.slice(0, runs * 2)) {
  await touchTap(page, massPoint(index));
  await page.evaluate(() => numberplace.whenStored());
  const key = cssPoint(page, centre(nodeNamed(play, 'Button_' + question.answer[index])));
  // A number key acts as the finger comes down.
  const before = await page.evaluate(() => numberplace.stores);
  const tappedAt = await page.evaluate(() => performance.now());
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [key]});
  const storedAt = await page.evaluate(stores => new Promise(resolve => {
    const poll = () => numberplace.stores > stores ? numberplace.whenStored().then(() => resolve(numberplace.lastStoredAt))
                                                   : setTimeout(poll, 1);
    poll();
  }), before);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  saves.push(storedAt - tappedAt);
}
await context.close();
await browser.close();
served.server.close();

console.log(JSON.stringify({
  transfer: transferSizes(),
  firstFrameMs: {cold: round(median(cold)), warm: round(median(warm)), coldRuns: cold.map(round), warmRuns: warm.map(round)},
  steadyFrameMs: {interval: round(steady.interval), workMedian: round(steady.workMedian), workP95: round(steady.workP95),
                  drawn: round(drawn)},
  tapToStoredMs: {median: round(median(saves)), max: round(Math.max(...saves)), runs: saves.map(round)},
}, null, 1));
