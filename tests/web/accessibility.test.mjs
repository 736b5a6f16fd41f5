// Accessibility: every control named in Polish with the desktop's names, the result display
// a live region that receives each line once, and axe-core finding no violation in any state
// of the page (light and dark, phone and desktop, both dialogs open).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { after, before, test } from 'node:test';
import { keys, session, setClipboard } from './harness.mjs';

const AXE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

const s = session();
before(() => s.open());
after(() => s.shut());

// Every rule runs, the label-in-name rule too: each key's name holds what it shows ("7", "C"),
// so that a voice-control user's "tap 7" finds it.
// axe-core goes in as the test's own script (evaluated by the browser's debugging protocol), not
// as a <script> element, which the page's policy refuses.
async function violations(page) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.evaluate(AXE);
  return page.evaluate(async () => {
    const result = await window.axe.run(document);
    return result.violations
      .map((v) => ({ id: v.id, targets: v.nodes.map((n) => n.target.join(' ')) }))
      .filter((v) => v.targets.length > 0)
      .map((v) => `${v.id}: ${v.targets.join(', ')}`);
  });
}

test('the controls carry the desktop names', async (t) => {
  const page = await s.page();
  t.after(() => page.closeAll());
  const tree = await page.accessibility.snapshot({ interestingOnly: false });
  const nodes = [];
  const walk = (n) => {
    nodes.push(`${n.role} ${n.name}`);
    (n.children ?? []).forEach(walk);
  };
  walk(tree);
  for (const expected of [
    'radiogroup Wielkość', 'radio Ciśnienie', 'radio Wydajność',
    'combobox Jednostka początkowa', 'combobox Jednostka końcowa',
    'textbox Wartość', 'status Wynik',
    'button 1', 'button 9', 'button 0', 'button Przecinek', 'button Licz',
    'button C, wyczyść wartość', 'button Usuń ostatni znak',
    'group Skróty klawiszowe', 'button F10 - [m3/h] -> [l/min]', 'button Pomoc',
  ]) {
    assert.ok(nodes.includes(expected), `${expected} in ${nodes.join(' | ')}`);
  }
});

test('the live region receives each line once, a repeated one too', async (t) => {
  const page = await s.page();
  t.after(() => page.closeAll());
  assert.deepEqual(
    await page.$eval('#info', (e) => [e.getAttribute('aria-live'), e.getAttribute('aria-atomic')]),
    ['polite', 'true'],
  );
  await page.evaluate(() => {
    window.heard = [];
    new MutationObserver((records) => {
      for (const r of records) window.heard.push(r.target.textContent);
    }).observe(document.getElementById('info'), { childList: true, subtree: true, characterData: true });
  });
  await keys(page, 'F9', '1', '2', '5', 'Enter', '1', '2', '5', 'Enter', 'Enter', '7', 'F8');
  await page.waitForFunction(() => window.heard.length >= 5, { timeout: 3000 }).catch(() => {});
  assert.deepEqual(await page.evaluate(() => window.heard), [
    'Wprowadź wartość',
    '125 [l/min] = 7,5 [m3/h]',
    '125 [l/min] = 7,5 [m3/h]',
    'Wprowadź wartość',
    '7 [l/min] = 0,116666666666667 [l/s]',
  ]);
});

test('axe-core finds no violation, light and dark, desktop and phone, dialogs open', async (t) => {
  for (const [width, height, touch] of [[1024, 768, false], [360, 640, true]]) {
    for (const scheme of ['light', 'dark']) {
      const page = await s.page({ width, height, touch, scheme });
      t.after(() => page.closeAll());
      const where = `${width}x${height} ${scheme}`;
      assert.deepEqual(await violations(page), [], `${where}, at start`);
      await keys(page, '2', 'F9');
      assert.deepEqual(await violations(page), [], `${where}, with a result`);
      await page.click('#ToolButton3');
      assert.deepEqual(await violations(page), [], `${where}, help open`);
      await keys(page, 'Escape');
      await setClipboard(page, 'x');
      await page.focus('#data');
      await keys(page, 'Control+KeyV', 'Enter');
      await page.waitForSelector('#error[open]');
      assert.deepEqual(await violations(page), [], `${where}, error open`);
    }
  }
});
