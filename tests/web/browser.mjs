// What the browser tests share: the built page served on localhost, Debian's chromium through
// playwright-core, a phone and a desktop context, and taps at design points of the game.
import { chromium } from 'playwright-core';
import { before, after } from 'node:test';
import { execFileSync, spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const top = path.resolve(here, '../..');
export const pageDir = process.env.NP_PAGE_DIR || path.join(top, 'build/web/page');
export const shotsDir = process.env.NP_SHOTS_DIR || path.join(top, 'build/web/shots');

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// A plain static server of the page folder on a free port of 127.0.0.1. Its `network` plays a
// bad one: 'dead' takes connections and never answers (a captive portal), a number of bytes a
// second sends every answer that slowly; null is a good one. A file named in `replaced` is
// served with the text given there instead (a newer build).
export async function servePage() {
  if (!existsSync(path.join(pageDir, 'numberplace-game.wasm'))) throw new Error(`no page in ${pageDir}: run scripts/build-web`);
  const served = {network: null, replaced: new Map()};
  const server = createServer(async (request, response) => {
    if (served.network === 'dead') return;
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(pageDir, path.normalize(name));
    if (!file.startsWith(pageDir)) { response.writeHead(403).end(); return; }
    let body;
    try {
      body = served.replaced.has(name) ? Buffer.from(served.replaced.get(name)) : await readFile(file);
    } catch {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Content-Length': body.length});
    if (typeof served.network !== 'number') {
      response.end(body);
      return;
    }
    const slice = Math.max(1, Math.round(served.network / 10));
    for (let at = 0; at < body.length && !response.destroyed; at += slice) {
      response.write(body.subarray(at, at + slice));
      await new Promise(resolve => setTimeout(resolve, 100));
    }
    response.end();
  });
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  return Object.assign(served, {server, url: `http://127.0.0.1:${server.address().port}/`});
}

// Debian's chromium; never a downloaded one.
export function chromiumPath() {
  for (const candidate of [process.env.NP_CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser']) {
    if (candidate && existsSync(candidate)) return candidate;
  }
  throw new Error('no chromium on this machine (apt-get install chromium)');
}

export function launch() {
  return chromium.launch({executablePath: chromiumPath()});
}

// Debian's chromium started by us on a profile folder, so that it can be killed outright:
// {child, connected, context}.
export async function startChromium(profile) {
  const child = spawn(chromiumPath(), ['--headless=new', '--remote-debugging-port=0', `--user-data-dir=${profile}`,
    '--no-first-run', '--no-default-browser-check', '--no-sandbox', 'about:blank'], {stdio: ['ignore', 'ignore', 'pipe']});
  const endpoint = await new Promise((resolve, reject) => {
    let text = '';
    child.stderr.on('data', data => {
      text += data;
      const found = text.match(/DevTools listening on (ws:\S+)/);
      if (found) resolve(found[1]);
    });
    child.once('exit', code => reject(new Error(`chromium ended with status ${code}: ${text}`)));
  });
  const connected = await chromium.connectOverCDP(endpoint);
  return {child, connected, context: connected.contexts()[0]};
}

// The page served and Chromium launched for the tests of one file: {served, browser}, filled
// in before its first test and closed after its last.
export function chromiumForTests() {
  const shared = {};
  before(async () => {
    shared.served = await servePage();
    shared.browser = await launch();
  });
  after(async () => {
    await shared.browser?.close();
    shared.served?.server.closeAllConnections();
    shared.served?.server.close();
  });
  return shared;
}

export const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
export const desktop = {viewport: {width: 1280, height: 800}, deviceScaleFactor: 1, isMobile: false, hasTouch: false};

// The game in a page of its own context, started and its first frame drawn.
export async function openGame(browser, url, device, {language = 'en', context = null, query = ''} = {}) {
  context = context || await browser.newContext(device);
  const page = await context.newPage();
  page.consoleLines = [];
  page.on('console', message => page.consoleLines.push(message.text()));
  page.on('pageerror', error => page.consoleLines.push('pageerror: ' + error.message));
  await page.goto(`${url}?lang=${language}${query}`);
  await waitForGame(page);
  return {context, page};
}

// Waits until the game has drawn its first frame (polling, so any engine's driver can do it).
export async function waitForGame(page) {
  for (let waited = 0; waited < 60000; waited += 100) {
    if (await page.evaluate(() => !!(window.numberplace && numberplace.started)).catch(() => false)) return;
    await page.waitForTimeout(100);
  }
  throw new Error('the game never started');
}

// Plays script lines in the page; throws with the player's message on a bad line.
export async function run(page, lines) {
  const result = await page.evaluate(script => {
    const r = numberplace.run(script);
    return {error: r.error, dumps: r.dumps, shots: r.shots.map(s => ({file: s.file, size: s.png.length}))};
  }, lines);
  if (result.error) throw new Error(result.error);
  return result;
}

// The running scene: its name and nodes, as the desktop harness's dump gives them.
export async function scene(page) {
  const {dumps} = await run(page, ['dump /tmp/scene.json']);
  return JSON.parse(dumps[0].text);
}

export function shownTexts(dump) {
  return dump.nodes.filter(node => node.shown && node.text).map(node => node.text);
}

export function nodeNamed(dump, name) {
  return dump.nodes.find(node => node.shown && node.name === name);
}

export function nodeWithText(dump, text) {
  return dump.nodes.find(node => node.shown && node.text === text);
}

export function centre(node) {
  return {x: node.x + node.w / 2, y: node.y + node.h / 2};
}

// Where the page draws the game's design area (the canvas less the letterbox), in CSS pixels;
// a page built before its controls had a band of their own letterboxed it in the viewport.
export function gameArea(page) {
  return page.evaluate(() => {
    if (window.numberplaceLayout) return numberplaceLayout.gameArea();
    const scale = Math.min(innerWidth / 320, innerHeight / 548);
    return {x: (innerWidth - 320 * scale) / 2, y: (innerHeight - 548 * scale) / 2, width: 320 * scale, height: 548 * scale};
  });
}

// What covers the game's area: the elements hit at a grid of points over it, other than the
// canvas (empty when nothing does).
export async function coveringGame(page) {
  const area = await gameArea(page);
  return page.evaluate(area => {
    const covering = new Set();
    for (let i = 0; i <= 20; ++i) {
      for (let j = 0; j <= 20; ++j) {
        const x = area.x + 1 + (area.width - 2) * i / 20, y = area.y + 1 + (area.height - 2) * j / 20;
        const hit = document.elementFromPoint(x, y);
        if (hit && hit.id !== 'canvas') covering.add(hit.id || hit.tagName);
      }
    }
    return [...covering];
  }, area);
}

// A design point (origin bottom-left, 320 x 548) in CSS pixels of the page.
export async function cssPoint(page, point) {
  const area = await gameArea(page);
  const scale = area.width / 320;
  return {x: area.x + point.x * scale, y: area.y + (548 - point.y) * scale};
}

// A tap as a finger makes it: down, a few frames, up.
export async function touchTap(page, point) {
  const {x, y} = await cssPoint(page, point);
  const cdp = page.cdpSession || (page.cdpSession = await page.context().newCDPSession(page));
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
  await page.waitForTimeout(60);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await page.waitForTimeout(60);
}

export async function mouseTap(page, point) {
  const {x, y} = await cssPoint(page, point);
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.waitForTimeout(60);
  await page.mouse.up();
  await page.waitForTimeout(60);
}

// Waits (in the page's own time) until the scene has this name and its fade in is over (no
// touch reaches a scene during a fade).
export async function waitForScene(page, name) {
  for (let tries = 0; tries < 100; ++tries) {
    const dump = await scene(page);
    if (dump.scene === name) {
      await page.waitForTimeout(600);
      return scene(page);
    }
    await page.waitForTimeout(100);
  }
  await saveShot(page, `failed-waiting-for-${name}`);
  throw new Error(`the scene never became ${name} (screenshot failed-waiting-for-${name}.png)`);
}

export async function waitForText(page, text) {
  for (let tries = 0; tries < 100; ++tries) {
    const dump = await scene(page);
    if (shownTexts(dump).some(shown => shown.includes(text))) return dump;
    await page.waitForTimeout(100);
  }
  await saveShot(page, 'failed-waiting-for-text');
  throw new Error(`"${text}" was never shown (screenshot failed-waiting-for-text.png)`);
}

// Resolves once every save made so far is in IndexedDB.
export function whenStored(page) {
  return page.evaluate(() => numberplace.whenStored());
}

// The first beginner question of the shipped database: its id, question and answer.
export function firstBeginnerQuestion() {
  const sql = "SELECT q.id, d.question, d.answer FROM questions q JOIN questions_data d ON d.id = q.question_data_id " +
              "WHERE q.type = 'beginner' ORDER BY q.id LIMIT 2";
  // Immutable: a read of the shipped file leaves no -wal or -shm file beside it.
  const database = `file:${path.join(top, 'resources/gamedata.db')}?immutable=1`;
  return execFileSync('sqlite3', [database, sql], {encoding: 'utf8'})
    .trim().split('\n').map(line => {
      const [id, question, answer] = line.split('|');
      return {id: Number(id), question, answer};
    });
}

export function blanksOf({question}) {
  return [...question].map((digit, index) => digit === '0' ? index : -1).filter(index => index >= 0);
}

// Keys in the answer at these masses (all blanks unless given), each by a tap on its mass and
// one on its number key.
export async function keyIn(page, tap, puzzle, masses = blanksOf(puzzle)) {
  const keys = await scene(page);
  for (const index of masses) {
    await tap(page, massPoint(index));
    await tap(page, centre(nodeNamed(keys, 'Button_' + puzzle.answer[index])));
  }
}

// What the play screen shows of the puzzle: every digit and memo digit where it stands, and
// the count of blanks (not the clock, nor the selection, which a new visit does not keep).
export async function playScreenState(page) {
  const dump = await scene(page);
  return dump.nodes.filter(node => node.shown && node.text && node.name !== 'timeLabel')
    .map(node => `${node.text}@${node.x},${node.y}`);
}

export function clockSeconds(dump) {
  const [minutes, seconds] = nodeNamed(dump, 'timeLabel').text.split(':').map(Number);
  return minutes * 60 + seconds;
}

// Rows of the lists, in design points: the beginner category, and the questions of a category.
export const beginnerRow = {x: 40, y: 444};
export const questionRow = number => ({x: 40, y: 524 - 40 * number});

// The same taps as script lines, played at once in the page (for the set-up of a later step).
export async function keyInByScript(page, puzzle, masses = blanksOf(puzzle)) {
  const keys = await scene(page);
  const script = [];
  for (const index of masses) {
    const point = massPoint(index), key = centre(nodeNamed(keys, 'Button_' + puzzle.answer[index]));
    script.push(`tap ${point.x} ${point.y}`, `tap ${key.x} ${key.y}`);
  }
  await run(page, script);
}

// A beginner question opened by script lines (the flow by touch is tested on its own); the
// play screen's dump.
export async function openBeginnerQuestion(page, number) {
  await run(page, [`tap ${beginnerRow.x} ${beginnerRow.y}`, 'wait 1']);
  await waitForScene(page, 'QuestionSelect');
  await run(page, [`tap ${questionRow(number).x} ${questionRow(number).y}`, 'wait 1']);
  return waitForScene(page, 'NumberPlace');
}

// The board's masses, 0..80 from the top left, in design points.
const boardTop = 508;
const mass = 320 / 9;
export function massPoint(index) {
  return {x: (index % 9 + 0.5) * mass, y: boardTop - (Math.floor(index / 9) + 0.5) * mass};
}

// How far (0-255, mean over the colour channels) a script's shot is from what the canvas
// shows in the design area, both brought down to a coarse grid; and how bright the shot is.
export async function shotAgainstCanvas(page) {
  const screen = Buffer.from(await page.screenshot()).toString('base64');
  return page.evaluate(async screen => {
    const area = numberplaceLayout.gameArea();
    const {shots} = numberplace.run(['shot /tmp/compare.png']);
    const grid = async (blob, crop) => {
      const image = await createImageBitmap(blob);
      const canvas = new OffscreenCanvas(32, 55);
      const context = canvas.getContext('2d');
      context.drawImage(image, ...crop(image), 0, 0, 32, 55);
      return context.getImageData(0, 0, 32, 55).data;
    };
    const shot = await grid(new Blob([shots[0].png]), image => [0, 0, image.width, image.height]);
    const shown = await grid(await (await fetch('data:image/png;base64,' + screen)).blob(), image => {
      const pixels = image.width / innerWidth;
      return [area.x * pixels, area.y * pixels, area.width * pixels, area.height * pixels];
    });
    let difference = 0, brightness = 0;
    for (let i = 0; i < shot.length; ++i) {
      if (i % 4 === 3) continue;
      difference += Math.abs(shot[i] - shown[i]);
      brightness += shot[i];
    }
    const channels = shot.length * 3 / 4;
    return {difference: difference / channels, brightness: brightness / channels};
  }, screen);
}

export async function saveShot(page, name) {
  const {mkdir} = await import('node:fs/promises');
  await mkdir(shotsDir, {recursive: true});
  await page.screenshot({path: path.join(shotsDir, name + '.png')});
}
