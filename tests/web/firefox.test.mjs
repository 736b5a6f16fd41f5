// The page in Debian's Firefox ESR, driven by puppeteer-core over WebDriver BiDi: the short run
// of engines.mjs under a Polish language.
import { test } from 'node:test';
import puppeteer from 'puppeteer-core';
import { useThePage } from './engines.mjs';
import { requireTools, watchPolicy } from './harness.mjs';

const FIREFOX = process.env.DRALVO_FIREFOX ?? '/usr/bin/firefox-esr';

test('Firefox: taps, keys, the help, the error box and offline, within the policy', async () => {
  requireTools([[FIREFOX, 'Firefox']]);
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: FIREFOX,
    headless: true,
    extraPrefsFirefox: { 'intl.accept_languages': 'pl-PL, pl' },
    env: { ...process.env, LANG: 'pl_PL.UTF-8', LC_ALL: 'pl_PL.UTF-8' },
  });
  const page = await browser.newPage();
  try {
    const violations = [];
    await watchPolicy(page, violations);
    await page.setViewport({ width: 412, height: 915 });
    await useThePage({
      goto: (url) => page.goto(url),
      reload: () => page.reload(),
      evaluate: (fn, ...args) => page.evaluate(fn, ...args),
      tap: (selector) => page.click(selector),
      keys: async (selector, text) => {
        await page.focus(selector);
        for (const [, named, character] of text.matchAll(/\{(\w+)\}|(.)/gu)) {
          await page.keyboard.press(named ?? character);
        }
      },
      violations: () => violations,
    });
  } finally {
    // The page as the run left it, for a look (DRALVO_SHOT=file.png).
    if (process.env.DRALVO_SHOT) await page.screenshot({ path: process.env.DRALVO_SHOT });
    await browser.close();
  }
});
