// Offline and updated: after one visit the page loads and computes with the server gone, and
// a new build's service worker replaces the old cache.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { SITE, clipboardChange, grantClipboard, keys, launch, line, ready } from './harness.mjs';
import { serve } from '../../scripts/lib/serve_site.mjs';

let browser;
let copy;
before(async () => {
  browser = await launch();
  copy = mkdtempSync(join(tmpdir(), 'dralvo-site-'));
  cpSync(SITE, copy, { recursive: true });
});
after(async () => {
  await browser?.close();
  rmSync(copy, { recursive: true, force: true });
});

const cacheNames = (page) => page.evaluate(() => caches.keys());
const controlled = (page) =>
  page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 15000 });

test('after one visit the page loads and computes with the server stopped', async () => {
  const server = await serve(copy, { port: 0 });
  const context = await browser.createBrowserContext();
  await grantClipboard(context, server.url);
  const page = await context.newPage();
  await page.goto(server.url);
  await ready(page);
  await controlled(page);
  const [name] = await cacheNames(page);
  assert.match(name, /^dralvo-calc-\d+\.\d+\.\d+\.\d+-[0-9a-f]{12}$/);

  await server.close();
  await page.reload();
  await ready(page);
  await keys(page, '3', 'F1');
  assert.equal(await line(page), '3 [atm] = 3,03975 [bar]');
  assert.equal(await clipboardChange(page, ''), '3,03975');
  await context.close();
});

test('a new build replaces the old cache', async () => {
  // The same port for both builds: the same origin, so the same worker registration.
  let server = await serve(copy, { port: 0 });
  const port = new URL(server.url).port;
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(server.url);
  await ready(page);
  await controlled(page);
  const [oldName] = await cacheNames(page);

  // A new build: another style sheet and so another cache name in its worker.
  await server.close();
  const sw = join(copy, 'sw.js');
  writeFileSync(sw, readFileSync(sw, 'utf8').replace(oldName, `${oldName}x`));
  writeFileSync(join(copy, 'style.css'), `${readFileSync(join(copy, 'style.css'), 'utf8')}\n.x{}\n`);
  server = await serve(copy, { port: Number(port) });
  await page.reload();
  await page.waitForFunction(
    (name) => caches.keys().then((k) => k.length === 1 && k[0] === name),
    { timeout: 15000, polling: 100 },
    `${oldName}x`,
  );
  const css = await page.evaluate(() =>
    caches.match('style.css').then((r) => r.text()),
  );
  assert.match(css, /\.x\{\}/);
  await context.close();
  await server.close();
});
