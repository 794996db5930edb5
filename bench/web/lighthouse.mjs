// Lighthouse's mobile audit (its default: a mid-range phone, a slow 4G link, the CPU slowed
// four times) of page folders as scripts/play-web serves them (web/servePage.py), in Debian's
// chromium: one JSON line each (the scores, the bytes sent, the paints), then a table.
//   node bench/web/lighthouse.mjs [PAGE_DIR [EARLIER_PAGE_DIR]]     (NP_LANG: the page's language, en)
// Lighthouse as pinned in bench/web/package-lock.json: (cd bench/web && npm ci).
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const top = path.resolve(here, '../..');
const pageDirs = process.argv.length > 2 ? process.argv.slice(2) : ['build/web/page'];
const language = process.env.NP_LANG || 'en';

const freePort = () => new Promise(resolve => {
  const probe = createServer().listen(0, '127.0.0.1', () => {
    const {port} = probe.address();
    probe.close(() => resolve(port));
  });
});

function finished(child) {
  return new Promise((resolve, reject) => child.once('exit', code => (code === 0 ? resolve() : reject(new Error(`lighthouse ended with ${code}`)))));
}

async function audit(pageDir) {
  const port = await freePort();
  const server = spawn('python3', [path.join(top, 'web/servePage.py'), path.resolve(top, pageDir), String(port), '127.0.0.1'],
                       {stdio: 'ignore'});
  const out = await mkdtemp(path.join(tmpdir(), 'numberplace-lighthouse-'));
  try {
    await new Promise(resolve => setTimeout(resolve, 500));
    const report = path.join(out, 'report.json');
    const lighthouse = spawn(path.join(here, 'node_modules/.bin/lighthouse'), [
      `http://127.0.0.1:${port}/?lang=${language}`, '--output=json', `--output-path=${report}`, '--quiet',
      '--only-categories=performance,accessibility,best-practices',
      '--chrome-flags=--headless=new --no-sandbox',
    ], {stdio: 'inherit', env: {...process.env, CHROME_PATH: process.env.CHROME_PATH || '/usr/bin/chromium'}});
    await finished(lighthouse);
    const result = JSON.parse(await readFile(report, 'utf8'));
    const score = name => result.categories[name].score;
    const number = name => Math.round(result.audits[name].numericValue);
    return {
      page: pageDir, language,
      performance: score('performance'), accessibility: score('accessibility'), bestPractices: score('best-practices'),
      bytesSent: number('total-byte-weight'), firstContentfulPaintMs: number('first-contentful-paint'),
      largestContentfulPaintMs: number('largest-contentful-paint'), totalBlockingTimeMs: number('total-blocking-time'),
      speedIndexMs: number('speed-index'), cumulativeLayoutShift: result.audits['cumulative-layout-shift'].numericValue,
    };
  } finally {
    server.kill();
    await rm(out, {recursive: true, force: true});
  }
}

const rows = [];
for (const pageDir of pageDirs) {
  rows.push(await audit(pageDir));
  console.log(JSON.stringify(rows.at(-1)));
}
const figures = [
  ['performance', row => String(row.performance)], ['accessibility', row => String(row.accessibility)],
  ['best practices', row => String(row.bestPractices)], ['bytes sent', row => `${(row.bytesSent / 1048576).toFixed(2)} MB`],
  ['first contentful paint', row => `${(row.firstContentfulPaintMs / 1000).toFixed(1)} s`],
  ['largest contentful paint', row => `${(row.largestContentfulPaintMs / 1000).toFixed(1)} s`],
  ['total blocking time', row => `${row.totalBlockingTimeMs} ms`], ['speed index', row => `${(row.speedIndexMs / 1000).toFixed(1)} s`],
];
console.log(`| Lighthouse, mobile (?lang=${language}) | ${rows.map(row => row.page).join(' | ')} |`);
console.log(`|---|${rows.map(() => '---').join('|')}|`);
for (const [name, show] of figures) console.log(`| ${name} | ${rows.map(show).join(' | ')} |`);
