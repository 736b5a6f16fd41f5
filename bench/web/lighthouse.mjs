// Lighthouse 12.2.3 (this folder's lock; `npm ci` here first) against Debian's chromium, mobile
// and desktop, for the page and for a one-button floor page served side by side by the site's
// own server (compressed, with its cache headers). A benchmark, never a test: scores move with
// the machine's load.
//   node bench/web/lighthouse.mjs [--runs N] [--mobile] [--why] [SITE_DIR]
// (default 3 runs of each form, build-web/site). --mobile runs the mobile form alone; --why
// prints, for the page's mobile run with the median first paint, what its first paint waited
// for: the requests that started before it (priority, type, times), Lighthouse's
// render-blocking resources and its longest critical request chain. Lighthouse's mobile figures
// are simulated (150 ms round trips, 1.6 Mbit/s, a 4x slower CPU) from a load over the loopback:
// a request counts towards the first paint when it ended before the page's own first paint and
// was fetched at render-blocking priority (a stylesheet, a script at High: module scripts and
// module preloads included) and, for a script, ran before that paint.
import { readdir } from 'node:fs/promises';
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';
import { serve } from '../../scripts/lib/serve_site.mjs';

const args = process.argv.slice(2);
const runsAt = args.indexOf('--runs');
const RUNS = runsAt >= 0 ? Number(args.splice(runsAt, 2)[1]) : 3;
const flag = (name) => {
  const at = args.indexOf(name);
  if (at >= 0) args.splice(at, 1);
  return at >= 0;
};
const MOBILE_ONLY = flag('--mobile');
const WHY = flag('--why');
const SITE = resolve(args[0] ?? fileURLToPath(new URL('../../build-web/site', import.meta.url)));

const FLOOR = `<!doctype html>
<html lang="pl"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="description" content="Strona z jednym przyciskiem.">
<title>Jeden przycisk</title></head>
<body><main><h1>Jeden przycisk</h1><button type="button">Licz</button></main></body></html>`;
const server = await serve(SITE, { routes: { '/floor/': { type: 'text/html; charset=utf-8', body: FLOOR } } });
// Every file asked for once before the first run, as a host that stores its files compressed
// would serve them: the server compresses a file at its first request (0.2 s for the
// WebAssembly), which in the first run would end the engine's requests after the page's first
// paint and so leave them out of Lighthouse's simulated paints.
for (const entry of await readdir(SITE, { recursive: true, withFileTypes: true })) {
  if (!entry.isFile()) continue;
  const path = resolve(entry.path ?? entry.parentPath, entry.name).slice(SITE.length + 1);
  const reply = await fetch(new URL(path, server.url), { headers: { 'accept-encoding': 'br' } });
  await reply.arrayBuffer();
}
const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];

const chrome = await chromeLauncher.launch({
  chromePath: process.env.CHROME_PATH ?? '/usr/bin/chromium',
  chromeFlags: ['--headless=new', '--no-sandbox', '--accept-lang=pl-PL'],
});
const rows = [];
const pageMobile = []; // the page's mobile reports, for --why
const forms = [['mobile', undefined], ['desktop', desktopConfig]].slice(0, MOBILE_ONLY ? 1 : 2);
try {
  for (const [form, config] of forms) {
    for (let run = 1; run <= RUNS; ++run) {
      for (const [name, path] of [['page', ''], ['floor', 'floor/']]) {
        const { lhr } = await lighthouse(
          server.url + path,
          { port: chrome.port, output: 'json', logLevel: 'error', onlyCategories: CATEGORIES },
          config,
        );
        if (WHY && form === 'mobile' && name === 'page') pageMobile.push(lhr);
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
for (const [form] of forms) {
  const perf = rows.filter((r) => r.form === form && r.name === 'page').map((r) => r.performance);
  console.log(`${form}: page performance ${perf.join(', ')} (min ${Math.min(...perf)})`);
}

// What the first paint waited for, in the page's mobile run with the median first paint.
if (WHY && pageMobile.length) {
  const fcp = (lhr) => lhr.audits['first-contentful-paint'].numericValue;
  const lhr = [...pageMobile].sort((a, b) => fcp(a) - fcp(b))[pageMobile.length >> 1];
  const path = (url) => (URL.canParse(url) ? new URL(url).pathname : url);
  const observed = lhr.audits.metrics.details.items[0].observedFirstContentfulPaint;
  console.log(`\nthe page, mobile, simulated FCP ${Math.round(fcp(lhr))} ms; over the loopback its first paint came at ${Math.round(observed)} ms`);
  console.log('requests started before that paint (loopback times, ms):');
  console.table(
    lhr.audits['network-requests'].details.items
      .filter((r) => r.networkRequestTime <= observed)
      .map((r) => ({
        path: path(r.url), type: r.resourceType, priority: r.priority,
        start: Math.round(r.networkRequestTime), end: Math.round(r.networkEndTime),
        'KB on the wire': (r.transferSize / 1024).toFixed(1),
        'before the paint': r.networkEndTime <= observed ? 'ended' : '',
      })),
  );
  const blocking = lhr.audits['render-blocking-resources'].details?.items ?? [];
  console.log(`render-blocking resources: ${blocking.length ? blocking.map((b) => `${path(b.url)} (${Math.round(b.wastedMs)} ms)`).join(', ') : 'none'}`);
  // The long tasks (simulated durations) count towards the total blocking time past 50 ms each.
  const long = lhr.audits['long-tasks'].details?.items ?? [];
  console.log(`long tasks (simulated): ${long.length ? long.map((t) => `${path(t.url)} at ${Math.round(t.startTime)} for ${Math.round(t.duration)} ms`).join(', ') : 'none'}`);
  const chains = lhr.audits['critical-request-chains'].details?.longestChain;
  if (chains) {
    console.log(`longest critical request chain: ${chains.length} requests, ${(chains.transferSize / 1024).toFixed(1)} KB, ${Math.round(chains.duration)} ms over the loopback`);
  }
}
