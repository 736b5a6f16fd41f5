// The two dialogs: a refused entry reported as the desktop's error box does it, and the help.
// Each takes the focus and gives it back; the calculator goes on afterwards.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { clipboardChange, entry, focused, keys, line, session, setClipboard } from './harness.mjs';

// The short version the help shows, from project(VERSION) (the test's registration passes it).
const VERSION = process.env.DRALVO_SHORT_VERSION;
assert.ok(VERSION, 'DRALVO_SHORT_VERSION is not set');

const s = session();
before(() => s.open());
after(() => s.shut());

async function withPage(t) {
  const page = await s.page();
  t.after(() => page.closeAll());
  return page;
}

const errorBox = (page) =>
  page.evaluate(() => {
    const box = document.getElementById('error');
    return {
      open: box.open,
      role: box.getAttribute('role'),
      title: document.getElementById(box.getAttribute('aria-labelledby')).textContent,
      text: document.getElementById(box.getAttribute('aria-describedby')).textContent,
    };
  });

test('a refused entry: the message in a dialog, the focus given back, the work going on', async (t) => {
  const page = await withPage(t);
  const cases = [
    // pasted text, key, message shown
    ['12abc', 'F1', "'12abc' is not a valid floating point value."],
    ['9'.repeat(400), 'F3', 'Floating point overflow.'],
  ];
  for (const [pasted, key, message] of cases) {
    await setClipboard(page, pasted);
    await page.focus('#data');
    await keys(page, 'Control+KeyA', 'Control+KeyV');
    await page.focus('#cmb_jto'); // the key comes from a unit list
    await keys(page, key);
    assert.deepEqual(await errorBox(page), { open: true, role: 'alertdialog', title: 'Dralvo Calc', text: message });
    assert.equal(await focused(page), 'OK');
    // Keys meant for the calculator do nothing while the box is open.
    await keys(page, '7');
    await keys(page, 'Enter'); // OK
    assert.equal((await errorBox(page)).open, false);
    assert.equal(await focused(page), 'Jednostka końcowa');
    assert.equal(await entry(page), pasted); // the failed compute kept the entry
  }
  await keys(page, 'Escape', '2', 'F2');
  assert.equal(await clipboardChange(page, '9'.repeat(400)), '1,97384653343203');
});

test('a paste longer than the field takes is refused whole', async (t) => {
  const page = await withPage(t);
  await page.focus('#data');
  await keys(page, '1', '2');
  await setClipboard(page, '3'.repeat(9999));
  await keys(page, 'Control+KeyV');
  const box = await errorBox(page);
  assert.equal(box.text, 'Nie wklejono tekstu: pole mieści najwyżej 10\u00a0000 znaków.');
  await keys(page, 'Escape');
  assert.equal(await entry(page), '12');
  assert.equal(await focused(page), 'Wartość');
});

test('the help: its texts and links, closed by a typed key or the free area, not by Tab', async (t) => {
  const page = await withPage(t);
  await page.focus('#data');
  await keys(page, '4');
  await page.click('#ToolButton3');
  const help = await page.evaluate(() => {
    const dialog = document.getElementById('pomocform');
    return {
      open: dialog.open,
      name: document.getElementById(dialog.getAttribute('aria-labelledby')).textContent,
      texts: [...dialog.querySelectorAll('.help-body p, li')].map((e) => e.textContent),
      links: [...dialog.querySelectorAll('a')].map((a) => [a.textContent, a.href, a.title]),
    };
  });
  assert.deepEqual(help, {
    open: true,
    name: 'Pomoc',
    texts: [
      `Dralvo Calc wersja ${VERSION}`, 'Obsługa', 'BACKSPACE - kasowanie ostatniego znaku',
      'ESC - skasowanie całej wartości', 'ENTER - przeliczenie',
      'F1 .. F10 - zmiany trybów przeliczania', 'F11- ciśnienie', 'F12 - Wydajność',
      'Na ekranie dotykowym', '⌫ - kasowanie ostatniego znaku', 'C - skasowanie całej wartości',
      'LICZ - przeliczenie', 'przyciski F1 .. F10 pod klawiaturą - te same przeliczenia co klawisze',
      'Jednostki wydajności',
      'Litry i metry sześcienne liczone są w warunkach normalnych (0 °C, 1 atm), a SCFM w ' +
        'warunkach standardowych (60 °F, 1 atm), stąd 1 l/s = 2,2392 SCFM.',
    ],
    links: [
      ['mail: kontakt@dralvo.example', 'mailto:kontakt@dralvo.example', 'Napisz do producenta'],
      ['www.dralvo.example/dralvo-calc', 'https://www.dralvo.example/dralvo-calc', 'Strona produktu'],
    ],
  });
  const isOpen = () => page.$eval('#pomocform', (d) => d.open);

  // Tab, arrows and function keys keep it open; a click on a text or the line does nothing.
  // Tab and Shift+Tab go round inside it, so the next typed key still reaches it.
  await keys(page, 'Tab', 'ArrowDown', 'F5', 'F11');
  for (let i = 0; i < 4; i++) await keys(page, 'Shift+Tab');
  for (let i = 0; i < 4; i++) await keys(page, 'Tab');
  assert.equal(await page.$eval('#pomocform', (d) => d.contains(document.activeElement)), true);
  await page.click('.help-body li');
  await page.click('.help-body hr');
  assert.equal(await isOpen(), true);
  // A typed key closes it and is not used otherwise; the focus goes back to the entry, never
  // to the help button the click had focused.
  await keys(page, '5');
  assert.equal(await isOpen(), false);
  assert.equal(await focused(page), 'Wartość');
  assert.equal(await entry(page), '4');

  // A click on the free area closes it, and so does its close button.
  await page.click('#ToolButton3');
  const box = await page.$eval('#pomocform .help-body', (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.right - 4, y: r.top + 30 };
  });
  await page.mouse.click(box.x, box.y);
  assert.equal(await isOpen(), false);
  await page.click('#ToolButton3');
  await page.click('#help-close');
  assert.equal(await isOpen(), false);
  assert.equal(await focused(page), 'Wartość');

  // The calculator goes on.
  await keys(page, 'F1');
  assert.equal(await line(page), '4 [atm] = 4,053 [bar]');
});

test('the help closes on Ctrl+A, Ctrl+C and Ctrl+V, and Enter computes after it', async (t) => {
  const page = await withPage(t);
  const isOpen = () => page.$eval('#pomocform', (d) => d.open);
  await page.focus('#data');
  await keys(page, 'F7', '3');
  for (const shortcut of ['Control+KeyA', 'Control+KeyC', 'Control+KeyV']) {
    await page.click('#ToolButton3');
    assert.equal(await isOpen(), true, shortcut);
    await keys(page, shortcut);
    assert.equal(await isOpen(), false, shortcut);
    assert.equal(await focused(page), 'Wartość', shortcut);
    assert.equal(await page.evaluate(() => String(getSelection())), '', shortcut);
  }
  // Opened and closed with the mouse: the next Enter computes instead of opening it again.
  await page.click('#ToolButton3');
  await page.click('#help-close');
  await keys(page, 'Enter');
  assert.equal(await isOpen(), false);
  assert.equal(await line(page), '3 [l/s] = 180 [l/min]');
});

test('a refused clipboard is said in the page, not in a box', async (t) => {
  const page = await withPage(t);
  await page.evaluate(() => {
    navigator.clipboard.writeText = () => Promise.reject(new DOMException('refused', 'NotAllowedError'));
  });
  await keys(page, '2', 'F1');
  await page.waitForFunction(() => document.getElementById('note').textContent !== '');
  assert.deepEqual(
    await page.evaluate(() => [
      document.getElementById('note').textContent,
      document.getElementById('note').getAttribute('role'),
      document.getElementById('error').open,
    ]),
    ['Przeglądarka nie pozwoliła skopiować wyniku do schowka.', 'status', false],
  );
  assert.equal(await line(page), '2 [atm] = 2,0265 [bar]');
  // The next compute that needs no clipboard clears the note.
  await keys(page, 'Enter');
  assert.equal(await page.$eval('#note', (n) => n.textContent), '');
});
