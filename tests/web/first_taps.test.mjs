// A first visit over a slow phone network (Chromium's Fast 3G, the CPU four times slower): taps
// made as soon as the keypad is painted all count, in their order. The page's script and the
// calculator's WebAssembly are held back on the server until the page has seen every tap, so
// the taps land both before any module ran and before the calculator was there, in every run.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { serve } from '../../scripts/lib/serve_site.mjs';
import { SITE, clipboardChange, grantClipboard, launch, line } from './harness.mjs';

// Chromium's "Fast 3G" profile.
const FAST_3G = {
  offline: false,
  latency: 562.5,
  downloadThroughput: (1.44 * 1024 * 1024) / 8,
  uploadThroughput: (675 * 1024) / 8,
};
const TAPS = [
  '[data-digit="7"]',
  '#btnp',
  '[data-digit="5"]',
  '[data-command="removeLast"]',
  '[data-digit="2"]',
  '[data-preset="1"]', // F2: bar -> atm
  '[data-digit="3"]',
];

let release;
const held = new Promise((r) => {
  release = r;
});
let server;
let browser;
before(async () => {
  server = await serve(SITE, {
    hold: (path) => (path === '/app/dralvo-calc.js' || path.endsWith('.wasm') ? held : null),
  });
  browser = await launch();
});
after(async () => {
  release();
  await browser?.close();
  await server?.close();
});

test('taps at first paint under Fast 3G and a 4× slower CPU are applied in order', async (t) => {
  const context = await browser.createBrowserContext();
  t.after(() => context.close());
  await grantClipboard(context, server.url);
  const page = await context.newPage();
  await page.setViewport({ width: 412, height: 915, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', FAST_3G);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  // The page counts the taps it has seen, and notes whether its modules had run by then.
  await page.evaluateOnNewDocument(() => {
    window.taps = [];
    document.addEventListener(
      'pointerdown',
      () => window.taps.push(document.getElementById('cmb_jfrom').options.length > 1),
      true,
    );
  });

  // As soon as the keypad is painted, each key is tapped where it shows, by the browser's own
  // touch input (on this phone the first presets show without scrolling).
  page.goto(server.url, { timeout: 120000 }).catch(() => {});
  let places = null;
  while (!places) {
    const { result } = await cdp.send('Runtime.evaluate', {
      returnByValue: true,
      expression: `(() => {
        if (!performance.getEntriesByType('paint').length) return null;
        const places = ${JSON.stringify(TAPS)}.map((selector) => {
          const r = document.querySelector(selector)?.getBoundingClientRect();
          return r && r.width && r.bottom <= innerHeight ? { x: r.x + r.width / 2, y: r.y + r.height / 2 } : null;
        });
        return places.every(Boolean) ? places : null;
      })()`,
    });
    places = result.value ?? null;
    if (!places) await new Promise((r) => setTimeout(r, 20));
  }
  for (const { x, y } of places) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  await page.waitForFunction((n) => window.taps?.length === n, { timeout: 60000 }, TAPS.length);
  assert.deepEqual(await page.evaluate(() => window.taps), TAPS.map(() => false), 'each tap came before the lists were filled');
  assert.equal(await page.evaluate(() => window.dralvoEarly.events.length > 0), true, 'the modules had not run');
  release();

  // 7,5 loses its 5 and gains a 2; F2 computes 7,2 bar; the 3 starts the next entry.
  assert.equal(await clipboardChange(page, '', 60000), '7,10584752035529');
  assert.equal(await line(page), '7,2 [bar] = 7,10584752035529 [atm]');
  await page.waitForFunction(() => document.getElementById('data').value === '3', { timeout: 60000 });
  assert.equal(await page.evaluate(() => document.activeElement.type), 'radio', 'no tap moved the focus');
});
