// What every web test shares: the built site served on 127.0.0.1, Debian's Chromium started
// headless with a fresh profile, a page with the clipboard permission, and small helpers to
// read the page's controls. Every page the browser opens reports each breach of the page's
// Content-Security-Policy, and closing the browser fails if there was one.
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from '../../scripts/lib/serve_site.mjs';

export const CHROMIUM = process.env.DRALVO_CHROMIUM ?? '/usr/bin/chromium';
export const SITE = resolve(
  process.env.DRALVO_WEB_SITE ?? fileURLToPath(new URL('../../build-web/site', import.meta.url)),
);
// ctest takes this exit code as a skip outside CI (SKIP_RETURN_CODE).
const SKIP = 77;

// Without the browser ([path, name] pairs; Chromium unless told) or the built site there is
// nothing to test: a failure in CI, a skip elsewhere.
export function requireTools(browsers = [[CHROMIUM, 'Chromium']]) {
  const missing = [...browsers, [join(SITE, 'index.html'), 'the built site']].filter(
    ([path]) => !existsSync(path),
  );
  if (missing.length === 0) return;
  const what = missing.map(([path, name]) => `${name} (${path})`).join(', ');
  if (process.env.CI) throw new Error(`missing: ${what}`);
  console.error(`skipped, missing: ${what}`);
  process.exit(SKIP);
}

export async function launch() {
  requireTools();
  const profile = mkdtempSync(join(tmpdir(), 'dralvo-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    args: [
      '--no-sandbox',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--no-first-run',
      '--disable-gpu',
      '--accept-lang=pl-PL', // navigator.language: Polish, with its decimal comma
    ],
  });
  const violations = [];
  browser.policyViolations = violations;
  const newPage = (open) => async () => {
    const page = await open();
    await watchPolicy(page, violations);
    return page;
  };
  browser.newPage = newPage(browser.newPage.bind(browser));
  const createContext = browser.createBrowserContext.bind(browser);
  browser.createBrowserContext = async (...options) => {
    const context = await createContext(...options);
    context.newPage = newPage(context.newPage.bind(context));
    return context;
  };
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
    if (violations.length > 0) {
      throw new Error(`the page broke its Content-Security-Policy:\n${violations.join('\n')}`);
    }
  };
  return browser;
}

// Each securitypolicyviolation event of the page's documents, from before its first script on and
// across reloads, goes into `violations` as one line: the directive, what it refused, and where.
export async function watchPolicy(page, violations) {
  await page.exposeFunction('dralvoPolicyViolation', (line) => violations.push(line));
  await page.evaluateOnNewDocument(() => {
    document.addEventListener(
      'securitypolicyviolation',
      (e) => {
        const where = e.sourceFile ? ` at ${e.sourceFile}:${e.lineNumber}` : '';
        window.dralvoPolicyViolation(`${e.effectiveDirective} refused ${e.blockedURI || '(inline)'}${where} on ${location.href}`);
      },
      true,
    );
  });
}

// A served site and a browser for one test file: await open() in before(), shut() in after().
export function session() {
  const s = { server: null, browser: null };
  s.open = async (routes) => {
    s.server = await serve(SITE, { routes });
    s.browser = await launch();
    return s;
  };
  s.shut = async () => {
    await s.browser?.close();
    await s.server?.close();
  };
  // A fresh page (its own context, so nothing is shared between tests), ready to compute.
  s.page = async ({ width = 1024, height = 768, touch = false, scheme = 'light', language } = {}) => {
    const context = await s.browser.createBrowserContext();
    await grantClipboard(context, s.server.url);
    const page = await context.newPage();
    if (language) {
      await page.evaluateOnNewDocument((lang) => {
        Object.defineProperty(navigator, 'language', { get: () => lang });
      }, language);
    }
    await page.setViewport({ width, height, isMobile: touch, hasTouch: touch, deviceScaleFactor: 1 });
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
    await page.goto(s.server.url);
    await ready(page);
    page.closeAll = () => context.close();
    return page;
  };
  return s;
}

// The page at `url` may read and write the clipboard.
export function grantClipboard(context, url) {
  return context.overridePermissions(url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
}

// The engine is in and the lists are filled.
export async function ready(page) {
  await page.waitForFunction(() => document.getElementById('cmb_jfrom').options.length > 1);
}

export const entry = (page) => page.$eval('#data', (e) => e.value);
export const line = (page) => page.$eval('#info', (e) => e.textContent);
export const raised = (page) => page.$$eval('#info sup', (s) => s.map((e) => e.textContent));
export const focused = (page) =>
  page.evaluate(() => {
    const e = document.activeElement;
    if (!e || e === document.body) return '';
    return e.getAttribute('aria-label') ?? e.labels?.[0]?.textContent ?? e.textContent.trim();
  });
export const shown = (page, id) =>
  page.$eval(`#${id}`, (list) => list.options[list.selectedIndex].text);
export const clipboard = (page) => page.evaluate(() => navigator.clipboard.readText());
export const setClipboard = (page, text) =>
  page.evaluate((t) => navigator.clipboard.writeText(t), text);

// Waits until the clipboard holds something other than `before`, and gives it.
export async function clipboardChange(page, before, timeout = 3000) {
  const end = Date.now() + timeout;
  for (;;) {
    const now = await clipboard(page);
    if (now !== before || Date.now() > end) return now;
    await new Promise((r) => setTimeout(r, 20));
  }
}

export async function keys(page, ...names) {
  for (const name of names) {
    const parts = name.split('+');
    const key = parts.pop();
    for (const m of parts) await page.keyboard.down(m);
    await page.keyboard.press(key);
    for (const m of parts.reverse()) await page.keyboard.up(m);
  }
}
