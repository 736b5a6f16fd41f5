// Offline and updated: after one visit the page loads and computes with the server gone; a new
// build is announced at the next launch and replaces the old cache when the user applies it.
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

test('a new build is announced at the next launch and applied at the user’s word', async () => {
  // The same port for both builds: the same origin, so the same worker registration.
  let server = await serve(copy, { port: 0 });
  const port = new URL(server.url).port;
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(server.url);
  await ready(page);
  await controlled(page);
  const [oldName] = await cacheNames(page);
  assert.equal(await page.$eval('#update', (e) => e.hidden), true);

  // A new build: another page and so another cache name in its worker. The change is outside
  // the page's inline style and script, whose hashes its policy names.
  await server.close();
  const sw = join(copy, 'sw.js');
  writeFileSync(sw, readFileSync(sw, 'utf8').replace(oldName, `${oldName}x`));
  const index = join(copy, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('</body>', '<!-- x -->\n</body>'));
  server = await serve(copy, { port: Number(port) });

  // The next launch runs the old build and says that the new one is ready.
  await page.reload();
  await ready(page);
  await page.waitForSelector('#update:not([hidden])', { timeout: 15000 });
  assert.equal(await page.$eval('#update', (e) => e.textContent.replace(/\s+/g, ' ').trim()), 'Nowa wersja jest gotowa. Uruchom ją teraz');

  // Applied: the page reloads into the new build, whose cache alone is left.
  await Promise.all([page.waitForNavigation(), page.click('#update button')]);
  await ready(page);
  await page.waitForFunction(
    (name) => caches.keys().then((k) => k.length === 1 && k[0] === name),
    { timeout: 15000, polling: 100 },
    `${oldName}x`,
  );
  const html = await page.evaluate(() => caches.match('./').then((r) => r.text()));
  assert.match(html, /<!-- x -->\n<\/body>/);
  assert.equal(await page.$eval('#update', (e) => e.hidden), true);
  await context.close();
  await server.close();
});

test('the worker is registered to be fetched past the HTTP cache, and served to be revalidated', async () => {
  const server = await serve(copy, { port: 0 });
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(server.url);
  await controlled(page);
  assert.equal(await page.evaluate(() => navigator.serviceWorker.ready.then((r) => r.updateViaCache)), 'none');
  const response = await fetch(new URL('sw.js', server.url), { headers: { 'accept-encoding': 'br, gzip' } });
  assert.equal(response.headers.get('cache-control'), 'no-cache');
  assert.equal(response.headers.get('content-encoding'), 'br');
  await context.close();
  await server.close();
});
