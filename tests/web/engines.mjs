// The three engines as pages the browser helpers can drive: each driver offers the few calls
// of a Playwright page those helpers use (evaluate, waitForTimeout, viewportSize, screenshot,
// reload, goBack) and a tap by touch at a design point. Chromium runs through playwright-core,
// Firefox headless through puppeteer-core over WebDriver BiDi, WebKitGTK's MiniBrowser through
// its own WebDriver on a private X display. Only Debian's browsers are used.
import puppeteer from 'puppeteer-core';
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { writeFile } from 'node:fs/promises';
import { createServer } from 'node:net';
import { cssPoint, launch as launchChromiumBrowser, phone, touchTap, chromiumPath } from './browser.mjs';

const firefoxPath = '/usr/bin/firefox-esr';
const webKitDriverPath = '/usr/bin/WebKitWebDriver';
const miniBrowserPath = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

export const engines = {
  chromium: {available: () => { try { return !!chromiumPath(); } catch { return false; } }, missing: 'chromium',
             launch: launchChromium},
  firefox: {available: () => existsSync(firefoxPath), missing: 'firefox-esr', launch: launchFirefox},
  webkit: {available: () => existsSync(webKitDriverPath) && existsSync(miniBrowserPath), missing: 'webkit2gtk-driver',
           launch: launchWebKit},
};

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// --- Chromium -----------------------------------------------------------------------------
async function launchChromium() {
  const browser = await launchChromiumBrowser();
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  page.on('console', message => driver.consoleLines.push(message.text()));
  page.on('pageerror', error => driver.consoleLines.push('pageerror: ' + error.message));
  const driver = {
    name: 'chromium',
    consoleLines: [],
    goto: url => page.goto(url),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    waitForTimeout: sleep,
    viewportSize: () => page.viewportSize(),
    screenshot: ({path} = {}) => page.screenshot({path}),
    reload: () => page.reload(),
    goBack: () => page.goBack(),
    pressEscape: () => page.keyboard.press('Escape'),
    touchTap: point => touchTap(page, point),
    url: () => page.url(),
    close: () => browser.close(),
  };
  return driver;
}

// --- Firefox ------------------------------------------------------------------------------
async function launchFirefox() {
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: firefoxPath, headless: true,
    // Touch events as a phone sends them, on a machine with no touch screen.
    extraPrefsFirefox: {'dom.w3c_touch_events.enabled': 1},
  });
  const page = await browser.newPage();
  await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true});
  page.on('console', message => driver.consoleLines.push(message.text()));
  page.on('pageerror', error => driver.consoleLines.push('pageerror: ' + error.message));
  const driver = {
    name: 'firefox',
    consoleLines: [],
    goto: url => page.goto(url),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    waitForTimeout: sleep,
    viewportSize: () => ({width: page.viewport().width, height: page.viewport().height}),
    screenshot: ({path} = {}) => page.screenshot({path}),
    reload: () => page.reload(),
    goBack: () => page.goBack(),
    pressEscape: () => page.keyboard.press('Escape'),
    async touchTap(point) {
      const {x, y} = await cssPoint(driver, point);
      const finger = await page.touchscreen.touchStart(x, y);
      await sleep(60);
      await finger.end();
      await sleep(60);
    },
    url: () => page.url(),
    close: () => browser.close(),
  };
  return driver;
}

// --- WebKitGTK ----------------------------------------------------------------------------
function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer().listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    }).on('error', reject);
  });
}

// An X server of our own (MiniBrowser needs a display); -displayfd names the free one it took.
async function startDisplay() {
  const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                     {stdio: ['ignore', 'pipe', 'ignore']});
  const display = await new Promise((resolve, reject) => {
    xvfb.stdout.once('data', data => resolve(':' + String(data).trim()));
    xvfb.once('exit', code => reject(new Error(`Xvfb ended with status ${code}`)));
  });
  return {xvfb, display};
}

async function launchWebKit() {
  const {xvfb, display} = await startDisplay();
  const port = await freePort();
  const webDriver = spawn(webKitDriverPath, [`--port=${port}`], {env: {...process.env, DISPLAY: display}, stdio: 'ignore'});
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, route, body) => {
    const response = await fetch(base + route, {
      method, headers: {'Content-Type': 'application/json'}, body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (answer.value && answer.value.error) throw new Error(`WebDriver ${route}: ${answer.value.message || answer.value.error}`);
    return answer.value;
  };
  let session;
  for (let tries = 0; !session; ++tries) {
    try {
      session = await call('POST', '/session', {capabilities: {alwaysMatch: {
        'webkitgtk:browserOptions': {binary: miniBrowserPath, args: ['--automation']}}}});
    } catch (error) {
      if (tries > 50) throw error;
      await sleep(100);
    }
  }
  const at = route => `/session/${session.sessionId}${route}`;
  await call('POST', at('/window/rect'), {width: 390, height: 844});
  let inner = await call('POST', at('/execute/sync'), {script: 'return [innerWidth, innerHeight]', args: []});
  // Actions of one pointer of the given kind: move there, press, hold, release.
  const press = (pointerType, {x, y}) => call('POST', at('/actions'), {actions: [{
    type: 'pointer', id: pointerType, parameters: {pointerType}, actions: [
      {type: 'pointerMove', x: Math.round(x), y: Math.round(y)}, {type: 'pointerDown', button: 0},
      {type: 'pause', duration: 60}, {type: 'pointerUp', button: 0}]}]});
  const driver = {
    name: 'webkit',
    consoleLines: [],
    goto: url => call('POST', at('/url'), {url}),
    async evaluate(fn, arg) {
      const script = 'const [source, arg, done] = arguments;' +
        'Promise.resolve().then(() => eval("(" + source + ")")(arg))' +
        '.then(value => done({value}), error => done({error: String(error && error.stack || error)}));';
      const answer = await call('POST', at('/execute/async'), {script, args: [fn.toString(), arg === undefined ? null : arg]});
      if (answer.error) throw new Error(answer.error);
      return answer.value;
    },
    waitForTimeout: sleep,
    viewportSize: () => ({width: inner[0], height: inner[1]}),
    async screenshot({path} = {}) {
      const picture = Buffer.from(await call('GET', at('/screenshot')), 'base64');
      if (path) await writeFile(path, picture);
      return picture;
    },
    reload: () => call('POST', at('/refresh'), {}),
    // The window's outer size; the page gets what its frame leaves.
    async resize(width, height) {
      await call('POST', at('/window/rect'), {width, height});
      inner = await call('POST', at('/execute/sync'), {script: 'return [innerWidth, innerHeight]', args: []});
    },
    // Closes the tab and opens the address in a new one, as a player does.
    async reopenInNewTab(url) {
      const {handle} = await call('POST', at('/window/new'), {type: 'tab'});
      await call('DELETE', at('/window'));
      await call('POST', at('/window'), {handle});
      await call('POST', at('/window/rect'), {width: 390, height: 844});
      await call('POST', at('/url'), {url});
    },
    goBack: () => call('POST', at('/back'), {}),
    pressEscape: () => call('POST', at('/actions'), {actions: [{type: 'key', id: 'keys', actions: [
      {type: 'keyDown', value: '\uE00C'}, {type: 'keyUp', value: '\uE00C'}]}]}),
    // WebKitGTK on a display with no touch screen turns a touch pointer into the mouse; the
    // game takes either as the finger.
    touchTap: async point => { await press('touch', await cssPoint(driver, point)); await sleep(60); },
    url: () => call('GET', at('/url')),
    async close() {
      await call('DELETE', at('')).catch(() => {});
      webDriver.kill();
      xvfb.kill();
    },
  };
  return driver;
}
