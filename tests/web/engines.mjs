// The short run of the page in the other engines its users have (Firefox, and WebKit, which is
// every iPhone browser): it loads, converts by taps and by keys with the Polish separator, opens
// and closes its help, shows its error box, and works offline after its first visit with the
// server stopped, breaking its Content-Security-Policy nowhere. Each engine's test drives its
// browser through a driver of the same few calls:
//   goto(url), reload(), evaluate(fn, ...args), tap(selector), keys(selector, text),
//   violations(): the policy's reports so far.
// keys() types into a control; a named key is written in braces: {F4}, {Escape}, {Backspace}.
import assert from 'node:assert/strict';
import { serve } from '../../scripts/lib/serve_site.mjs';
import { SITE } from './harness.mjs';

const until = async (driver, what, fn, ...args) => {
  const end = Date.now() + 20000;
  while (!(await driver.evaluate(fn, ...args))) {
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
};
const ready = (driver) =>
  until(driver, 'the calculator', () => document.getElementById('cmb_jfrom').options.length > 1);
const line = (driver) => driver.evaluate(() => document.getElementById('info').textContent);
const isOpen = (driver, id) => driver.evaluate((i) => document.getElementById(i).open, id);
const tapAll = async (driver, ...selectors) => {
  for (const selector of selectors) await driver.tap(selector);
};
const digit = (d) => `[data-digit="${d}"]`;
const preset = (n) => `[data-preset="${n - 1}"]`; // the button of F<n>

// What each step does, and the line it leaves.
const STEPS = [
  ['taps with the comma key and F9', (d) => tapAll(d, digit(1), digit(2), '#btnp', digit(5), preset(9)), '12,5 [l/min] = 0,75 [m3/h]'],
  ['keys with the comma and F4', (d) => d.keys('#data', '{Escape}7,5{F4}'), '7,5 [bar] = 750 [kPa]'],
  ['keys with Backspace and F8', (d) => d.keys('#data', '{Escape}905{Backspace}{F8}'), '90 [l/min] = 1,5 [l/s]'],
];

export async function useThePage(driver) {
  const server = await serve(SITE);
  let stopped = false;
  try {
    await driver.goto(server.url);
    await ready(driver);
    assert.equal(await driver.evaluate(() => document.getElementById('btnp').textContent), ',');
    // The style inside the page applies (its hash is in the policy): the result's own colour.
    assert.equal(
      await driver.evaluate(() => getComputedStyle(document.getElementById('info')).backgroundColor),
      'rgb(48, 48, 144)',
    );
    for (const [what, act, expected] of STEPS) {
      await act(driver);
      assert.equal(await line(driver), expected, what);
    }

    await driver.tap('#ToolButton3');
    assert.equal(await isOpen(driver, 'pomocform'), true, 'the help opens');
    await driver.tap('#help-close');
    assert.equal(await isOpen(driver, 'pomocform'), false, 'the help closes');

    await driver.evaluate(() => {
      document.getElementById('data').value = '1,2,3';
    });
    await driver.tap('#btnstart');
    assert.equal(await isOpen(driver, 'error'), true, 'the error box opens');
    assert.equal(
      await driver.evaluate(() => document.getElementById('error-text').textContent),
      "'1,2,3' is not a valid floating point value.",
    );
    await driver.tap('#error-ok');
    assert.equal(await isOpen(driver, 'error'), false, 'the error box closes');

    // Offline: once the worker controls the page, the page loads and computes with no server.
    await until(driver, 'the service worker', () => navigator.serviceWorker?.controller != null);
    await server.close();
    stopped = true;
    await driver.reload();
    await ready(driver);
    await tapAll(driver, '#btnclear', digit(3), preset(1));
    assert.equal(await line(driver), '3 [atm] = 3,03975 [bar]', 'offline');
    assert.deepEqual(await driver.violations(), []);
  } finally {
    if (!stopped) await server.close();
  }
}
