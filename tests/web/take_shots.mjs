// Screenshots of the page on a phone and a desktop, in the light and the dark colour scheme,
// with a result whose power digit is raised: node take_shots.mjs [OUT_DIR]
// (default docs/screenshots; the site comes from DRALVO_WEB_SITE or build-web/site).
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { keys, session } from './harness.mjs';

const out = resolve(process.argv[2] ?? fileURLToPath(new URL('../../docs/screenshots', import.meta.url)));
mkdirSync(out, { recursive: true });
const s = await session().open();
try {
  for (const [name, view] of [
    ['phone', { width: 360, height: 640, touch: true }],
    ['desktop', { width: 1024, height: 768 }],
  ]) {
    for (const scheme of ['light', 'dark']) {
      const page = await s.page({ ...view, scheme });
      await keys(page, '1', '2', '5', 'F9');
      await page.waitForSelector('#info sup');
      await page.evaluate(() => document.activeElement.blur());
      await page.screenshot({ path: join(out, `web-${name}-${scheme}.png`), fullPage: name === 'phone' });
      if (name === 'phone') {
        await page.tap('#ToolButton3');
        await page.screenshot({ path: join(out, `web-${name}-help-${scheme}.png`) });
      }
      await page.closeAll();
    }
  }
} finally {
  await s.shut();
}
console.log(`screenshots in ${out}`);
