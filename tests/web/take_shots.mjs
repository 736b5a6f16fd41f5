// Screenshots of the page: a phone upright and on its side in each state a technician meets
// (start, keying, a result, a preset tapped far down, a wrapping and a huge result, the error
// box, the help, the update line), a desktop, both colour schemes; and the two install-sheet
// screenshots the manifest names (web-install-phone.png 412 × 915, web-install-desktop.png
// 1280 × 800): node take_shots.mjs [OUT_DIR]
// (default docs/screenshots; the site comes from DRALVO_WEB_SITE or build-web/site).
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { keys, session } from './harness.mjs';

const out = resolve(process.argv[2] ?? fileURLToPath(new URL('../../docs/screenshots', import.meta.url)));
mkdirSync(out, { recursive: true });
const s = await session().open();
const shot = (page, name, fullPage = false) => page.screenshot({ path: join(out, `${name}.png`), fullPage });
const blur = (page) => page.evaluate(() => document.activeElement.blur());
const tap = async (page, ...selectors) => {
  for (const selector of selectors) await page.tap(selector);
};
const digit = (d) => `[data-digit="${d}"]`;
const PHONE = { width: 360, height: 640, touch: true };

try {
  for (const scheme of ['light', 'dark']) {
    // Upright: the start, keying, a result with a raised digit.
    let page = await s.page({ ...PHONE, scheme });
    await shot(page, `web-phone-start-${scheme}`);
    await tap(page, digit(1), digit(2), '#btnp', digit(5));
    await shot(page, `web-phone-keying-${scheme}`);
    await keys(page, 'F9');
    await page.waitForSelector('#info sup');
    await blur(page);
    await shot(page, `web-phone-${scheme}`, true);
    // A preset far down the page: the result stays at the top of the screen.
    await tap(page, digit(4), '[data-preset="9"]');
    await shot(page, `web-phone-preset-${scheme}`);
    await tap(page, '#ToolButton3');
    await shot(page, `web-phone-help-${scheme}`);
    await page.closeAll();

    // On its side, after a result.
    for (const view of [{ width: 640, height: 360 }, { width: 915, height: 412 }]) {
      page = await s.page({ ...view, touch: true, scheme });
      await tap(page, digit(7), '[data-preset="1"]');
      await blur(page);
      await shot(page, `web-landscape-${view.width}-${scheme}`);
      await page.closeAll();
    }

    page = await s.page({ width: 1024, height: 768, scheme });
    await keys(page, '1', '2', '5', 'F9');
    await page.waitForSelector('#info sup');
    await blur(page);
    await shot(page, `web-desktop-${scheme}`);
    await page.closeAll();
  }

  // A result that wraps, a huge one scrolled inside its box, the error box, the update line.
  const page = await s.page(PHONE);
  await keys(page, '1', '2', '3', '4', '5', '6', '7', 'F6');
  await shot(page, 'web-phone-wrapped-light');
  await page.$eval('#data', (e) => {
    e.value = `1,${'1'.repeat(10000)}`;
  });
  await tap(page, '#btnstart');
  await shot(page, 'web-phone-huge-light');
  await page.$eval('#data', (e) => {
    e.value = '1,2,3';
  });
  await tap(page, '#btnstart');
  await shot(page, 'web-phone-error-light');
  await tap(page, '#error-ok');
  await page.$eval('#update', (e) => {
    e.hidden = false;
  });
  await page.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
  await shot(page, 'web-phone-update-light');
  await page.closeAll();

  // The install sheet's two.
  for (const [name, view, presses] of [
    ['phone', { width: 412, height: 915, touch: true }, ['7', 'F2']],
    ['desktop', { width: 1280, height: 800 }, ['1', '2', '5', 'F9']],
  ]) {
    const p = await s.page(view);
    await keys(p, ...presses);
    await blur(p);
    await shot(p, `web-install-${name}`);
    await p.closeAll();
  }
} finally {
  await s.shut();
}
console.log(`screenshots in ${out}`);
