// A phone: taps on a 360 × 640 touch screen. The keys, the presets and the result take taps
// without moving the focus (no phone keyboard pops up), nothing scrolls sideways, and the
// result stays in sight above the phone's own keyboard.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { clipboardChange, entry, focused, line, raised, session } from './harness.mjs';

const PHONE = { width: 360, height: 640, touch: true };

const s = session();
before(() => s.open());
after(() => s.shut());

async function tap(page, ...selectors) {
  for (const selector of selectors) await page.tap(selector);
}
const digit = (d) => `[data-digit="${d}"]`;
const preset = (n) => `[data-preset="${n - 1}"]`;

test('keys and presets by taps: entry, result line, clipboard', async (t) => {
  const page = await s.page(PHONE);
  t.after(() => page.closeAll());
  const before = await focused(page);

  await tap(page, digit(0), digit(1), '#btnp', digit(0), '#btnp', digit(5));
  assert.equal(await entry(page), '1,05');
  await tap(page, preset(2)); // bar -> atm
  assert.equal(await clipboardChange(page, ''), '1,03626943005181');
  assert.equal(await line(page), '1,05 [bar] = 1,03626943005181 [atm]');
  assert.equal(await entry(page), '');

  // F10 computes 3 m3/h; F9 right after it finds no value and prompts.
  await tap(page, digit(3), preset(10));
  assert.equal(await clipboardChange(page, '1,03626943005181'), '50');
  await tap(page, preset(9));
  assert.equal(await line(page), 'Wprowadź wartość');
  // The cube's digit raised, and still no tap has moved the focus.
  await tap(page, digit(1), digit(2), '#btnstart');
  assert.equal(await clipboardChange(page, '50'), '0,72');
  assert.equal(await line(page), '12 [l/min] = 0,72 [m3/h]');
  assert.deepEqual(await raised(page), ['3']);
  assert.equal(await focused(page), before);

  // A tap on the result moves no focus either: in the entry field it would open the phone's
  // keyboard. A mouse click passes it on to the field, as on the desktop.
  await tap(page, '#info');
  assert.equal(await focused(page), before);
  await page.click('#info');
  assert.equal(await focused(page), 'Wartość');
});

test('the delete and clear keys do what Backspace and Esc do', async (t) => {
  const page = await s.page(PHONE);
  t.after(() => page.closeAll());
  const before = await focused(page);
  const steps = [
    [[digit(1), '#btnp', digit(5), '#btnback'], '1,'],
    [['#btnback', '#btnp', digit(2)], '1,2'],
    [['#btnclear'], ''],
    [['#btnback', '#btnclear'], ''], // an empty entry stays empty
  ];
  for (const [taps, expected] of steps) {
    await tap(page, ...taps);
    assert.equal(await entry(page), expected, taps.join(' '));
  }
  // Clearing keeps the last line; a text the compute refused goes the same way.
  await tap(page, digit(3), preset(1), digit(4), '#btnclear');
  assert.equal(await line(page), '3 [atm] = 3,03975 [bar]');
  assert.equal(await entry(page), '');
  await page.$eval('#data', (e) => {
    e.value = '1,2,3';
  });
  await tap(page, '#btnstart', '#error-ok', '#btnback');
  assert.equal(await entry(page), '1,2,');
  await tap(page, '#btnclear');
  assert.equal(await entry(page), '');
  assert.equal(await focused(page), before);
});

test('the phone layout: large keys, no sideways scrolling, the result above the keyboard', async (t) => {
  const page = await s.page(PHONE);
  t.after(() => page.closeAll());
  const layout = await page.evaluate(() => ({
    wide: document.documentElement.scrollWidth,
    small: [...document.querySelectorAll('button, select, input:not([type=radio]), label')]
      .filter((e) => e.offsetParent !== null)
      .map((e) => [e.getAttribute('aria-label') ?? e.textContent.trim(), e.getBoundingClientRect()])
      .filter(([, r]) => r.width < 44 || r.height < 44)
      .map(([name]) => name),
    inputmode: document.getElementById('data').inputMode,
  }));
  assert.deepEqual(layout, { wide: 360, small: [], inputmode: 'decimal' });

  // The phone's keyboard takes the lower half: the entry field and the result stay in sight.
  await page.setViewport({ width: 360, height: 300, isMobile: true, hasTouch: true });
  await tap(page, '#data');
  const inSight = await page.evaluate(() =>
    ['info', 'data'].map((id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return r.top >= 0 && r.bottom <= window.innerHeight;
    }),
  );
  assert.deepEqual(inSight, [true, true]);
});
