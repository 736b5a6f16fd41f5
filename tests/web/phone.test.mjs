// The page as a phone tool, on phone screens upright and on their side (touch) and on desktop
// widths: the result line in sight after every kind of tap or key, a result box that keeps its
// height, keys of a thumb's size, and the mode and units kept from one launch to the next.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { entry, keys, line, ready, session, shown } from './harness.mjs';

const PHONES = [
  { width: 360, height: 640, touch: true },
  { width: 412, height: 915, touch: true },
  { width: 640, height: 360, touch: true },
  { width: 915, height: 412, touch: true },
];
const DESKTOPS = [
  { width: 1024, height: 768 },
  { width: 1366, height: 700 },
];
const name = (view) => `${view.width}×${view.height}${view.touch ? ' touch' : ''}`;

const s = session();
before(() => s.open());
after(() => s.shut());

const digit = (d) => `[data-digit="${d}"]`;
const preset = (n) => `[data-preset="${n - 1}"]`;

// The result box's rectangle, and whether the whole of it is inside the viewport.
const resultBox = (page) =>
  page.$eval('#info', (e) => {
    const r = e.getBoundingClientRect();
    const inside = r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth;
    return { inside, top: Math.round(r.top), bottom: Math.round(r.bottom), height: r.height };
  });

describe('the result in sight', () => {
  for (const view of [...PHONES, ...DESKTOPS]) {
    test(name(view), async (t) => {
      const page = await s.page(view);
      t.after(() => page.closeAll());
      // At the start the whole keypad and the result show without scrolling.
      const keypad = await page.$eval('#keypad', (e) => e.getBoundingClientRect().bottom <= innerHeight);
      assert.deepEqual([keypad, (await resultBox(page)).inside], [true, true], 'keypad and result at the start');

      // Taps (a click on a desktop) scroll the pressed control into view first, as a user does;
      // the keys come with the page scrolled to its end.
      const press = (selector) => (view.touch ? page.tap(selector) : page.click(selector));
      const steps = [
        ['digits', () => press(digit(7))],
        ['comma', () => press('#btnp')],
        ['delete', () => press('#btnback')],
        ['the lowest preset', () => press(preset(10))],
        ['a preset of the other mode', () => press(preset(2))],
        ['compute', async () => (await press(digit(3)), press('#btnstart'))],
        ['mode', () => press('#opcja label:nth-child(2)')],
        ['clear', () => press('#btnclear')],
        ['F9 at the page end', async () => {
          await page.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
          await keys(page, '5', 'F9');
        }],
        ['F2 at the page end', async () => {
          await page.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
          await keys(page, '5', 'F2');
        }],
      ];
      for (const [what, act] of steps) {
        await act();
        const box = await resultBox(page);
        assert.ok(box.inside, `${what}: ${JSON.stringify(box)}`);
      }
      assert.equal(await line(page), '5 [bar] = 4,93461633358007 [atm]');

      // No key grows beyond a thumb's size (the editing keys are two rows tall).
      const tallest = await page.$$eval('.keypad button:not(.edit)', (b) =>
        Math.max(...b.map((e) => e.getBoundingClientRect().height)),
      );
      assert.ok(tallest >= 44 && tallest <= 60, `keys ${tallest} px tall`);
    });
  }
});

test('a result that wraps moves nothing; a huge one scrolls inside its box', async (t) => {
  const page = await s.page(PHONES[0]);
  t.after(() => page.closeAll());
  const keypadTop = () => page.$eval('#keypad', (e) => e.getBoundingClientRect().top);
  const top = await keypadTop();
  const { height } = await resultBox(page);

  await keys(page, '1', '2', '3', '4', '5', '6', '7', 'F6'); // wraps on 360 px
  const textHeight = () =>
    page.$eval('#info', (e) => {
      const range = document.createRange();
      range.selectNodeContents(e);
      return range.getBoundingClientRect().height;
    });
  assert.ok((await textHeight()) > 40, 'the line wraps');
  assert.equal((await resultBox(page)).height, height);
  assert.equal(await keypadTop(), top);

  await page.$eval('#data', (e) => {
    e.value = `1,${'1'.repeat(10000)}`;
  });
  await page.tap('#btnstart');
  assert.match(await line(page), /^1,1{10000} \[bar\] = /);
  const huge = await page.$eval('#info', (e) => ({ height: e.clientHeight, scrolls: e.scrollHeight > e.clientHeight + 100 }));
  assert.ok(huge.scrolls, 'the line scrolls inside its box');
  assert.equal((await resultBox(page)).height, height);
  assert.equal(await keypadTop(), top);
});

describe('the mode and units kept for the next launch', () => {
  const storage = (page, value) =>
    page.evaluate((v) => localStorage.setItem('dralvo-calc.units', v), value);
  const form = async (page) => ({
    mode: await page.$eval('input[name="opcja"]:checked', (r) => r.value),
    from: await shown(page, 'cmb_jfrom'),
    to: await shown(page, 'cmb_jto'),
    entry: await entry(page),
    line: await line(page),
  });
  const START = { mode: '0', from: 'przelicz z', to: 'przelicz na', entry: '', line: '' };

  test('a restart restores the mode and both units, with an empty entry', async (t) => {
    const page = await s.page(PHONES[0]);
    t.after(() => page.closeAll());
    await page.tap(digit(4));
    await page.tap(preset(9)); // flow, l/min -> m3/h
    await page.select('#cmb_jto', '0'); // then l/s, chosen in the list
    await page.tap(digit(8));
    await page.reload();
    await ready(page);
    assert.deepEqual(await form(page), { ...START, mode: '1', from: 'l/min [l/min]', to: 'l/s [l/s]' });
    await page.tap(digit(6));
    await page.tap('#btnstart');
    assert.equal(await line(page), '6 [l/min] = 0,1 [l/s]');

    // A mode switch is kept too, with its lists unchosen.
    await keys(page, 'F11');
    await page.reload();
    await ready(page);
    assert.deepEqual(await form(page), START);
  });

  test('garbage in the storage, or a storage that refuses, is passed over', async (t) => {
    const page = await s.page(PHONES[0]);
    t.after(() => page.closeAll());
    const cases = [
      ['not json', START],
      ['{"mode":"1","sourceRow":1}', START],
      ['[1,2,3]', START],
      ['{"mode":1,"sourceRow":99,"targetRow":4}', { ...START, mode: '1', to: 'm3/godz [m3/godz]' }],
    ];
    for (const [kept, expected] of cases) {
      await storage(page, kept);
      await page.reload();
      await ready(page);
      assert.deepEqual(await form(page), expected, kept);
    }

    // Reading and writing throw (a blocked or full storage): the page starts as on a first
    // launch and works on.
    await page.evaluateOnNewDocument(() => {
      const refuse = () => {
        throw new DOMException('refused', 'QuotaExceededError');
      };
      Storage.prototype.getItem = refuse;
      Storage.prototype.setItem = refuse;
    });
    await page.reload();
    await ready(page);
    assert.deepEqual(await form(page), START);
    await keys(page, '2', 'F1');
    assert.equal(await line(page), '2 [atm] = 2,0265 [bar]');
    assert.equal(await page.$eval('#error', (d) => d.open), false);
  });
});
