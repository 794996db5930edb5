// Lighthouse's mobile audit (its default: a mid-range phone, a slow 4G link, the CPU slowed
// four times) of a page folder as scripts/play-web serves it (web/servePage.py), in Debian's
// chromium. Prints one JSON line: the scores, the bytes sent and the paints.
//   node bench/web/lighthouse.mjs PAGE_DIR
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const top = path.resolve(here, '../..');
const pageDir = path.resolve(process.argv[2] || path.join(top, 'build/web/page'));

const freePort = () => new Promise(resolve => {
  const probe = createServer().listen(0, '127.0.0.1', () => {
    const {port} = probe.address();
    probe.close(() => resolve(port));
  });
});

function finished(child) {
  return new Promise((resolve, reject) => child.once('exit', code => (code === 0 ? resolve() : reject(new Error(`lighthouse ended with ${code}`)))));
}

const port = await freePort();
const server = spawn('python3', [path.join(top, 'web/servePage.py'), pageDir, String(port), '127.0.0.1'], {stdio: 'ignore'});
const out = await mkdtemp(path.join(tmpdir(), 'numberplace-lighthouse-'));
try {
  await new Promise(resolve => setTimeout(resolve, 500));
  const report = path.join(out, 'report.json');
  const audit = spawn(path.join(here, 'node_modules/.bin/lighthouse'), [
    `http://127.0.0.1:${port}/?lang=en`, '--output=json', `--output-path=${report}`, '--quiet',
    '--only-categories=performance,accessibility,best-practices',
    '--chrome-flags=--headless=new --no-sandbox',
  ], {stdio: 'inherit', env: {...process.env, CHROME_PATH: process.env.CHROME_PATH || '/usr/bin/chromium'}});
  await finished(audit);
  const result = JSON.parse(await readFile(report, 'utf8'));
  const score = name => result.categories[name].score;
  const number = name => Math.round(result.audits[name].numericValue);
  console.log(JSON.stringify({
    page: path.relative(top, pageDir) || pageDir,
    performance: score('performance'), accessibility: score('accessibility'), bestPractices: score('best-practices'),
    bytesSent: number('total-byte-weight'), firstContentfulPaintMs: number('first-contentful-paint'),
    largestContentfulPaintMs: number('largest-contentful-paint'), totalBlockingTimeMs: number('total-blocking-time'),
    speedIndexMs: number('speed-index'), cumulativeLayoutShift: result.audits['cumulative-layout-shift'].numericValue,
    failed: Object.values(result.audits).filter(a => a.score !== null && a.score < 0.9 && a.scoreDisplayMode !== 'informative')
      .map(a => a.id),
  }));
} finally {
  server.kill();
  if (!process.env.NP_KEEP_REPORT) await rm(out, {recursive: true, force: true});
  else console.error(out);
}
