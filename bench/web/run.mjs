// The web page's first visit against two floors, side by side in one run: the stand-in (the
// page's own shell with a stand-in for the engine that answers at once) and a one-button page
// (one button that shows a line when tapped, nothing else), all three from the site's server:
//   - bytes on the wire on a first visit with gzip, the service worker's caching included;
//   - time from navigation to the first contentful paint, as Chromium itself reports it;
//   - time from navigation until a value typed as soon as the page has loaded gives its
//     first result (the one-button page: its button clicked once it has loaded), medians over
//     the runs.
// Targets: at most 100 KB in all; the first result within 1.5 x each floor's time, under
// Fast 3G and a 4x slower CPU (medians and ranges are printed).
// Usage: node bench/web/run.mjs [--runs N] [--fast] [SITE_DIR]  (default build-web/site; needs
// `npm ci` in tests/web and Debian's chromium)
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const args = process.argv.slice(2);
const runsAt = args.indexOf('--runs');
const RUNS = runsAt >= 0 ? Number(args.splice(runsAt, 2)[1]) : 15;
// A phone's first visit: Chromium's Fast 3G profile and a CPU four times slower; --fast drops
// both (the machine's own speed over the loopback).
const fastAt = args.indexOf('--fast');
const THROTTLED = fastAt < 0;
if (!THROTTLED) args.splice(fastAt, 1);
const FAST_3G = { offline: false, latency: 562.5, downloadThroughput: (1.44 * 1024 * 1024) / 8, uploadThroughput: (675 * 1024) / 8 };
const SITE = resolve(args[0] ?? fileURLToPath(new URL('../../build-web/site', import.meta.url)));
process.env.DRALVO_WEB_SITE = SITE; // read by the tests' harness
const { keys, launch } = await import('../../tests/web/harness.mjs');
const { serve } = await import('../../scripts/lib/serve_site.mjs');

const label = (n, name) => Array.from({ length: n }, (_, i) => `${name} ${i}`);
// The stand-in: the binding's functions the page calls, each answering at once; a compute
// shows the entry as its line.
const FLOOR_ENGINE = `
const form = (mode) => ({ entry: '', mode, sourceRow: -1, sourceText: 'przelicz z', targetRow: -1, targetText: 'przelicz na' });
const Action = { nothing: 'nothing', digit: 'digit', decimal: 'decimal', removeLast: 'removeLast', clear: 'clear', compute: 'compute', preset: 'preset', mode: 'mode' };
const command = (action, value = 0) => ({ action, value });
export default async function createDralvoEngine() {
  return {
    Action,
    OutcomeKind: { prompt: 'prompt', result: 'result' },
    setDecimalSeparator() {},
    decimalSeparator: () => ',',
    separatorName: () => 'Przecinek',
    unitsOf: (mode) => (mode === 0 ? ${JSON.stringify(label(14, 'p'))} : ${JSON.stringify(label(6, 'f'))}),
    unitNote: () => '',
    listPrompts: () => ['przelicz z', 'przelicz na'],
    restoredForm: () => form(0),
    entryFits: () => true,
    commandOfCharacter: (c) => (/[0-9]/.test(c) ? command('digit', Number(c)) : command('nothing')),
    commandOfDomKey: (code, key) => ({
      command: /^[0-9]$/.test(key) ? command('digit', Number(key)) : key === 'F1' ? command('preset') : command('nothing'),
      windowKey: key === 'F1',
      typesCharacter: key.length === 1,
      closesHelp: key.length === 1,
    }),
    listKeyRow: () => null,
    apply: (before, { action, value }) => {
      const after = { ...before, mode: 0, sourceRow: 0, sourceText: 'p 0', targetRow: 1, targetText: 'p 1' };
      if (action === 'digit') return { form: { ...before, entry: before.entry + value }, refilled: false, focusEntry: false, outcome: null, error: null };
      const line = before.entry;
      return { form: { ...after, entry: '' }, refilled: false, focusEntry: false, error: null,
        outcome: { kind: 'result', line, inputEmphasis: 0, outputEmphasis: 0, valueText: line } };
    },
  };
}`;
// The floor's shell: the page as it is, less the preload of the engine's WebAssembly (its
// module preload fetches the stand-in).
const floorPage = readFileSync(join(SITE, 'index.html'), 'utf8').replace(/^<link rel="preload" href="engine\/.*\n/gm, '');
if (floorPage.includes('.wasm')) throw new Error('the floor page still loads the engine');
// Its worker caches no WebAssembly either.
const floorWorker = readFileSync(join(SITE, 'sw.js'), 'utf8').replace(", 'engine/dralvo-engine.wasm'", '');
// The one-button page: the least a page can do before its first result.
const ONE_BUTTON = `<!doctype html>
<html lang="pl"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Jeden przycisk</title></head>
<body><button type="button" id="licz">Licz</button><div id="info"></div>
<script>
document.getElementById('licz').addEventListener('click', () => {
  document.getElementById('info').textContent = '1 [atm] = 1,01325 [bar]';
});
</script></body></html>`;
const html = 'text/html; charset=utf-8';
const js = 'text/javascript; charset=utf-8';
const floorRoutes = {
  '/': { type: html, body: floorPage },
  '/index.html': { type: html, body: floorPage },
  '/engine/dralvo-engine.js': { type: js, body: FLOOR_ENGINE },
  '/sw.js': { type: js, body: floorWorker },
};

// One first visit in a fresh browser context: the time of the first result after
// navigation (ms), and the bytes sent until the service worker (if the page has one) has
// cached the page.
async function visit(browser, server, bytes, { oneButton = false } = {}) {
  bytes.total = 0;
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  if (THROTTLED) {
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', FAST_3G);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  }
  await page.evaluateOnNewDocument(() => {
    new MutationObserver((_, observer) => {
      const info = document.getElementById('info');
      if (info && info.textContent) {
        window.firstResult = performance.now();
        observer.disconnect();
      }
    }).observe(document, { childList: true, subtree: true, characterData: true });
  });
  await page.goto(server.url, { waitUntil: 'load' });
  if (oneButton) await page.click('#licz');
  else await keys(page, '1', 'F1');
  await page.waitForFunction(() => window.firstResult !== undefined, { timeout: 60000 });
  const firstResult = await page.evaluate(() => window.firstResult);
  const firstPaint = await page.evaluate(() => performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN);
  if (!oneButton) {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 60000 });
    await page.evaluate(() => caches.keys().then((k) => caches.open(k[0])).then((c) => c.keys()));
  }
  const sent = bytes.total;
  await context.close();
  return { firstResult, firstPaint, sent };
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

const pageBytes = { total: 0 };
const floorBytes = { total: 0 };
const oneButtonBytes = { total: 0 };
const count = (bytes) => (_, n) => {
  bytes.total += n;
};
const pageServer = await serve(SITE, { sent: count(pageBytes) });
const floorServer = await serve(SITE, { routes: floorRoutes, sent: count(floorBytes) });
const oneButtonServer = await serve(SITE, { routes: { '/': { type: html, body: ONE_BUTTON } }, sent: count(oneButtonBytes) });
const browser = await launch();
const results = { page: [], floor: [], oneButton: [] };
try {
  await visit(browser, pageServer, pageBytes); // warm-up of the browser itself
  for (let i = 0; i < RUNS; ++i) {
    results.page.push(await visit(browser, pageServer, pageBytes));
    results.floor.push(await visit(browser, floorServer, floorBytes));
    results.oneButton.push(await visit(browser, oneButtonServer, oneButtonBytes, { oneButton: true }));
  }
} finally {
  await browser.close();
  await pageServer.close();
  await floorServer.close();
  await oneButtonServer.close();
}

const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
const range = (values) => `${Math.min(...values).toFixed(0)}–${Math.max(...values).toFixed(0)}`;
const times = (name, what = 'firstResult') => results[name].map((r) => r[what]);
const sent = (name) => median(results[name].map((r) => r.sent));
console.log(`runs: ${RUNS} of each, in turn, fresh context each, ${THROTTLED ? 'Fast 3G and a 4x slower CPU' : 'unthrottled'}`);
console.log(`first visit, compressed, with the worker's caching: page ${kb(sent('page'))} (target <= 100 KB), stand-in ${kb(sent('floor'))}, one-button page ${kb(sent('oneButton'))}`);
const shown = { page: 'page', floor: 'stand-in', oneButton: 'one-button page' };
console.log(`navigation to first contentful paint, median (range): ${Object.keys(shown).map((n) => `${shown[n]} ${median(times(n, 'firstPaint')).toFixed(0)} ms (${range(times(n, 'firstPaint'))})`).join(', ')}`);
console.log(`navigation to first result, median (range): ${Object.keys(shown).map((n) => `${shown[n]} ${median(times(n)).toFixed(0)} ms (${range(times(n))})`).join(', ')}`);
for (const floor of ['floor', 'oneButton']) {
  const ratios = results.page.map((r, i) => r.firstResult / results[floor][i].firstResult);
  console.log(`page / ${shown[floor]}: ratio of medians ${(median(times('page')) / median(times(floor))).toFixed(2)}; per run median ${median(ratios).toFixed(2)} (${Math.min(...ratios).toFixed(2)}–${Math.max(...ratios).toFixed(2)}) (target <= 1.5)`);
}
// One run side by side, the one with the page's median time.
const middle = results.page.map((r, i) => [r.firstResult, i]).sort((a, b) => a[0] - b[0])[RUNS >> 1][1];
console.log(`one run side by side (run ${middle + 1}), first paint / first result: ${Object.keys(shown).map((n) => `${shown[n]} ${results[n][middle].firstPaint.toFixed(0)} / ${results[n][middle].firstResult.toFixed(0)} ms`).join(', ')}`);
