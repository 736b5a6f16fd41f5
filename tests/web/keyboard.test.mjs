// Keyboard only, as the desktop program's end-to-end suite drives it: the key map, the
// presets and the mode keys, the entry text read back from the field, the values by the
// clipboard after a compute.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';
import { clipboard, clipboardChange, entry, focused, keys, line, session, setClipboard, shown } from './harness.mjs';

// Each preset with an entry keyed before it and the value it puts on the clipboard, from the
// fixture the desktop suites read too; the entry's decimal comma is the Comma key.
const PRESETS = JSON.parse(readFileSync(new URL('../fixtures/presets.json', import.meta.url), 'utf8')).map(
  ({ key, entry, value }) => [key, [...entry].map((c) => (c === ',' ? 'Comma' : c)), value],
);

const s = session();
before(() => s.open());
after(() => s.shut());

// A page with the entry field focused; closed after the test.
async function withPage(t, options) {
  const page = await s.page(options);
  t.after(() => page.closeAll());
  return page;
}

// A key of the numeric pad: its code with the key it is (a digit with NumLock on, End,
// Insert and the like with NumLock off).
async function pad(page, code, key, keyCode) {
  const cdp = await page.createCDPSession();
  for (const type of ['rawKeyDown', 'keyUp']) {
    await cdp.send('Input.dispatchKeyEvent', { type, code, key, windowsVirtualKeyCode: keyCode, location: 3 });
  }
}

describe('keys', () => {
  test('digits of both blocks, with and without Shift or Ctrl', async (t) => {
    const page = await withPage(t);
    await page.focus('#data');
    await keys(page, ...'1234567890');
    for (const d of '0123456789') await pad(page, `Numpad${d}`, d, 96 + Number(d));
    // Shift+8 types an asterisk, yet it is the 8 key; Ctrl changes no key either.
    await keys(page, 'Shift+Digit8', 'Control+Digit5');
    assert.equal(await entry(page), '1234567890' + '0123456789' + '85');
  });

  test('zero never leads and every decimal key adds one comma', async (t) => {
    const page = await withPage(t);
    await page.focus('#data');
    await keys(page, '0');
    await pad(page, 'Numpad0', '0', 96);
    await keys(page, '1', 'Period', 'Comma', '5', 'Period');
    await pad(page, 'NumpadDecimal', ',', 110);
    await keys(page, 'Comma');
    assert.equal(await entry(page), '1,5');
    // Backspace removes the comma, after which the pad's decimal key adds one again.
    await keys(page, 'Backspace', 'Backspace');
    await pad(page, 'NumpadDecimal', ',', 110);
    await keys(page, '2', 'F1');
    assert.equal(await clipboardChange(page, ''), '1,2159');
  });

  test('pad keys without NumLock only act on the field', async (t) => {
    const page = await withPage(t);
    await page.focus('#data');
    await keys(page, '1', '2');
    for (const [code, key, keyCode] of [
      ['NumpadDecimal', 'Delete', 46],
      ['Numpad0', 'Insert', 45],
      ['Numpad1', 'End', 35],
      ['Numpad4', 'ArrowLeft', 37],
      ['Numpad7', 'Home', 36],
    ]) {
      await pad(page, code, key, keyCode);
    }
    await keys(page, '3'); // appended at the end wherever the caret stands
    assert.equal(await entry(page), '123');
  });

  test('Backspace removes one character and Escape empties', async (t) => {
    const page = await withPage(t);
    await page.focus('#data');
    await keys(page, '1', 'Comma', '2', '5', 'Backspace');
    assert.equal(await entry(page), '1,2');
    await keys(page, 'Control+Backspace'); // one character, not a word
    assert.equal(await entry(page), '1,');
    await keys(page, 'Escape', '3');
    assert.equal(await entry(page), '3');
  });

  test('Enter computes, and a preset on an empty entry still selects', async (t) => {
    const page = await withPage(t);
    await setClipboard(page, 'untouched');
    await keys(page, 'F3', 'Enter');
    assert.equal(await line(page), 'Wprowadź wartość');
    assert.deepEqual([await shown(page, 'cmb_jfrom'), await shown(page, 'cmb_jto')], ['kilopaskal [kPa]', 'bar [bar]']);
    assert.equal(await clipboard(page), 'untouched');

    await keys(page, '2', '5', '0', 'Enter');
    assert.equal(await clipboardChange(page, 'untouched'), '2,5');
    assert.equal(await line(page), '250 [kPa] = 2,5 [bar]');
    // The entry emptied with the result, so the next digits start a new number.
    await keys(page, '5', 'NumpadEnter');
    assert.equal(await clipboardChange(page, '2,5'), '0,05');
  });

  test('every preset gives its value, and F1 again from flow', async (t) => {
    const page = await withPage(t);
    let before = '';
    for (const [key, typed, value] of [...PRESETS, PRESETS[0]]) {
      await keys(page, ...typed, key);
      assert.equal(await clipboardChange(page, before), value, key);
      before = value;
    }
  });

  test('mode keys refill the lists only on a change', async (t) => {
    const page = await withPage(t);
    await page.focus('#cmb_jfrom');
    await keys(page, 'F12', 'ArrowDown'); // flow, then the list's first row by its own arrow key
    assert.equal(await shown(page, 'cmb_jfrom'), 'l/s [l/s]');
    await keys(page, 'F12'); // flow already: the chosen row stays
    assert.equal(await shown(page, 'cmb_jfrom'), 'l/s [l/s]');
    await keys(page, 'F11');
    assert.equal(await shown(page, 'cmb_jfrom'), 'przelicz z');
    await keys(page, 'ArrowDown');
    assert.equal(await shown(page, 'cmb_jfrom'), 'atm [atm]');

    // Digits typed in a list go to the entry; a preset of the other mode refills and selects.
    await keys(page, 'x', 'y', '7', 'F9');
    assert.equal(await clipboardChange(page, ''), '0,42');
    assert.equal(await shown(page, 'cmb_jfrom'), 'l/min [l/min]');
  });

  test("each flow list's title names its chosen unit's conditions", async (t) => {
    const page = await withPage(t);
    const titles = () => page.$$eval('select', (lists) => lists.map((l) => l.title));
    const NORMAL = 'warunki normalne: 0 °C, 1 atm (101,325 kPa)';
    const STANDARD = 'warunki standardowe: 60 °F (15,6 °C), 1 atm (14,696 psi)';
    await keys(page, 'F1');
    assert.deepEqual(await titles(), ['', '']); // pressure units
    await keys(page, 'F12');
    assert.deepEqual(await titles(), ['', '']); // no row chosen
    await keys(page, 'F9');
    assert.deepEqual(await titles(), [NORMAL, NORMAL]);
    await page.select('#cmb_jto', '5'); // SCFM, by the mouse
    assert.deepEqual(await titles(), [NORMAL, STANDARD]);
  });

  test('typed letters and Alt keys change nothing', async (t) => {
    const page = await withPage(t);
    await page.focus('#data');
    await keys(page, '1', '2');
    await page.keyboard.type('abc xyz;/-+=');
    await keys(page, 'Alt+5', 'Alt+Backspace', 'Alt+F1', 'Alt+Enter', 'Alt+Comma');
    assert.equal(await entry(page), '12');
    await keys(page, 'F1');
    assert.equal(await clipboardChange(page, ''), '12,159');
    // Ctrl+A selects nothing outside the entry field, as in the desktop window.
    await page.focus('input[name="opcja"]:checked');
    await keys(page, 'Control+KeyA');
    assert.equal(await page.evaluate(() => String(getSelection())), '');
  });

  test('a keyboard paste reaches the entry unfiltered', async (t) => {
    const page = await withPage(t);
    await page.focus('#data');
    await setClipboard(page, '4');
    await keys(page, 'Control+KeyV');
    assert.equal(await entry(page), '4');
    await setClipboard(page, ',5');
    await keys(page, 'Shift+Insert', 'F1');
    assert.equal(await clipboardChange(page, ',5'), '4,559625');
  });

  test('Tab order: selector, entry, help; Shift+Tab from the entry reaches the lists', async (t) => {
    const page = await withPage(t);
    assert.equal(await focused(page), 'Ciśnienie');
    const order = [];
    for (const key of ['Tab', 'Tab', 'Shift+Tab', 'Shift+Tab', 'Shift+Tab', 'Shift+Tab']) {
      await keys(page, key);
      order.push(await focused(page));
    }
    assert.deepEqual(order, [
      'Wartość', 'Pomoc', 'Wartość', 'Jednostka końcowa', 'Jednostka początkowa',
      'Wartość', // the result display passes its focus on to the entry
    ]);
    // Past the help button the browser's own controls come, then the selector, entered on
    // its checked item.
    await keys(page, 'F12');
    await page.focus('#ToolButton3');
    await keys(page, 'Tab', 'Tab');
    assert.equal(await focused(page), 'Wydajność');
  });
});

describe('under a language whose separator is the full stop', () => {
  test('every decimal key keys the full stop once, and values are written with it', async (t) => {
    const page = await withPage(t, { language: 'en-US' });
    assert.equal(await page.$eval('#btnp', (b) => [b.textContent, b.getAttribute('aria-label')].join()), '.,Kropka');
    await keys(page, '2', 'F1');
    assert.equal(await clipboardChange(page, ''), '2.0265');
    await keys(page, '1', 'Comma', '5', 'F1');
    assert.equal(await clipboardChange(page, '2.0265'), '1.519875');
    await page.focus('#data');
    await keys(page, '1', 'Period', '2', 'Comma', '5');
    await pad(page, 'NumpadDecimal', '.', 110);
    assert.equal(await entry(page), '1.25');
    await keys(page, 'F1');
    assert.equal(await clipboardChange(page, '1.519875'), '1.2665625');
    await pad(page, 'NumpadDecimal', '.', 110);
    await keys(page, '5', 'F2');
    assert.equal(await clipboardChange(page, '1.2665625'), '0.493461633358007');
  });
});
