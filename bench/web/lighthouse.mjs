// Lighthouse 12.2.3 (this folder's lock; `npm ci` here first) against Debian's chromium, mobile
// and desktop, for the page and for a one-button floor page served side by side by the site's
// own server (compressed, with its cache headers). A benchmark, never a test: scores move with
// the machine's load.
//   node bench/web/lighthouse.mjs [--runs N] [SITE_DIR]   (default 3 runs, build-web/site)
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';
import { serve } from '../../scripts/lib/serve_site.mjs';

const args = process.argv.slice(2);
const runsAt = args.indexOf('--runs');
const RUNS = runsAt >= 0 ? Number(args.splice(runsAt, 2)[1]) : 3;
const SITE = resolve(args[0] ?? fileURLToPath(new URL('../../build-web/site', import.meta.url)));

const FLOOR = `<!doctype html>
<html lang="pl"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="description" content="Strona z jednym przyciskiem.">
<title>Jeden przycisk</title></head>
<body><main><h1>Jeden przycisk</h1><button type="button">Licz</button></main></body></html>`;
const server = await serve(SITE, { routes: { '/floor/': { type: 'text/html; charset=utf-8', body: FLOOR } } });
const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];

const chrome = await chromeLauncher.launch({
  chromePath: process.env.CHROME_PATH ?? '/usr/bin/chromium',
  chromeFlags: ['--headless=new', '--no-sandbox', '--accept-lang=pl-PL'],
});
const rows = [];
try {
  for (const [form, config] of [['mobile', undefined], ['desktop', desktopConfig]]) {
    for (let run = 1; run <= RUNS; ++run) {
      for (const [name, path] of [['page', ''], ['floor', 'floor/']]) {
        const { lhr } = await lighthouse(
          server.url + path,
          { port: chrome.port, output: 'json', logLevel: 'error', onlyCategories: CATEGORIES },
          config,
        );
        const score = (id) => Math.round(lhr.categories[id].score * 100);
        const ms = (id) => Math.round(lhr.audits[id].numericValue);
        rows.push({
          form, run, name,
          performance: score('performance'), accessibility: score('accessibility'),
          'best-practices': score('best-practices'), seo: score('seo'),
          'FCP ms': ms('first-contentful-paint'), 'LCP ms': ms('largest-contentful-paint'),
          'TBT ms': ms('total-blocking-time'), CLS: lhr.audits['cumulative-layout-shift'].numericValue.toFixed(3),
        });
      }
    }
  }
} finally {
  await chrome.kill();
  await server.close();
}
console.table(rows);
for (const form of ['mobile', 'desktop']) {
  const perf = rows.filter((r) => r.form === form && r.name === 'page').map((r) => r.performance);
  console.log(`${form}: page performance ${perf.join(', ')} (min ${Math.min(...perf)})`);
}
