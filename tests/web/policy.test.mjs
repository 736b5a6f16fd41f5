// The page's Content-Security-Policy at work in Chromium: what it must refuse is refused, and
// reported to the listener every web test relies on to fail on a breach; the page cannot be
// framed by another origin.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { serve } from '../../scripts/lib/serve_site.mjs';
import { SITE, ready, session } from './harness.mjs';

const s = session();
let other;
// The built page with what its own <meta> must refuse put into its body: each element names
// the directive that refuses it.
const breaches = (foreign) => `
<script data-directive="script-src-elem">window.ranInline = true;</script>
<script data-directive="script-src-elem" src="${foreign}app/dralvo-calc.js"></script>
<img data-directive="img-src" src="${foreign}icons/dralvo-calc-56.png" alt="">
<style data-directive="style-src-elem">#note { color: rgb(1, 2, 3) }</style>
<p id="styled" data-directive="style-src-attr" style="color: rgb(1, 2, 3)">x</p>
<button id="handler" data-directive="script-src-attr" onclick="window.ranHandler = true">x</button>
<script src="breach.js"></script>
</body>`;
// A script of the page's own origin, which the policy lets run, trying what it must not do:
// each case's outcome goes into window.outcomes, and each is refused by one directive.
const SCRIPT_CASES = [
  // what the script tries, its outcome, the directive that refuses it
  ['eval', 'EvalError', 'require-trusted-types-for', 'eval("1")'],
  ['a function from a string', 'EvalError', 'require-trusted-types-for', 'new Function("return 1")()'],
  ['HTML from a string', 'TypeError', 'require-trusted-types-for', 'document.getElementById("note").innerHTML = "<b>x</b>"'],
  ['a script from a string', 'TypeError', 'require-trusted-types-for', 'document.createElement("script").textContent = "1"'],
  ['a Trusted Types policy of another name', 'TypeError', 'trusted-types', 'trustedTypes.createPolicy("other", {})'],
];
const breachScript = (foreign) =>
  [
    'window.outcomes = {};',
    ...SCRIPT_CASES.map(
      ([what, , , code]) =>
        `try { ${code}; outcomes[${JSON.stringify(what)}] = 'done'; } catch (e) { outcomes[${JSON.stringify(what)}] = e.name; }`,
    ),
    `fetch(${JSON.stringify(foreign)}).then(() => 'fetched', (e) => e.name).then((o) => { outcomes['a fetch from another origin'] = o; });`,
  ].join('\n');
before(async () => {
  // Another origin: the same loopback address on another port.
  const framing = { type: 'text/html; charset=utf-8', body: '' };
  other = await serve(SITE, { routes: { '/frame/': framing } });
  const page = readFileSync(join(SITE, 'index.html'), 'utf8').replace('</body>', breaches(other.url));
  await s.open({
    '/breached.html': { type: 'text/html; charset=utf-8', body: page },
    '/breach.js': { type: 'text/javascript', body: breachScript(other.url) },
  });
  framing.body = `<!doctype html><iframe src="${s.server.url}"></iframe>`;
});
after(async () => {
  await other?.close();
  await s.shut();
});

// Waits for `count` reports of the breaches and takes them from the browser's list, each as its
// directive. The page's own reports stay there, for closing the browser to fail on.
async function reported(count) {
  const list = s.browser.policyViolations;
  const own = (line) => line.includes('/app/dralvo-calc.js:');
  const end = Date.now() + 3000;
  while (list.filter((line) => !own(line)).length < count && Date.now() < end) {
    await new Promise((r) => setTimeout(r, 20));
  }
  await new Promise((r) => setTimeout(r, 100)); // and none beyond them
  const all = list.splice(0);
  list.push(...all.filter(own));
  return all.filter((line) => !own(line)).map((line) => line.split(' ')[0]);
}

test('what the page itself refuses by its <meta>: each breach reported, and the page computes on', async (t) => {
  const context = await s.browser.createBrowserContext();
  t.after(() => context.close());
  const page = await context.newPage();
  await page.goto(`${s.server.url}breached.html`);
  await ready(page);
  await page.click('#handler');
  await page.waitForFunction(() => Object.keys(window.outcomes ?? {}).length === 6);
  const wanted = [
    ...(await page.$$eval('[data-directive]', (e) => e.map((x) => x.dataset.directive))),
    ...SCRIPT_CASES.map(([, , directive]) => directive),
    'connect-src',
  ];
  const seen = await reported(wanted.length);
  assert.deepEqual(seen.toSorted(), wanted.toSorted());
  assert.deepEqual(await page.evaluate(() => window.outcomes), {
    ...Object.fromEntries(SCRIPT_CASES.map(([what, outcome]) => [what, outcome])),
    'a fetch from another origin': 'TypeError',
  });
  assert.deepEqual(
    await page.evaluate(() => [
      window.ranInline ?? 'no inline script',
      window.ranHandler ?? 'no handler',
      getComputedStyle(document.getElementById('note')).color === 'rgb(1, 2, 3)' ? 'styled' : 'no style',
      getComputedStyle(document.getElementById('styled')).color === 'rgb(1, 2, 3)' ? 'styled' : 'no style attribute',
    ]),
    ['no inline script', 'no handler', 'no style', 'no style attribute'],
  );
  await page.focus('#data');
  await page.keyboard.type('3');
  await page.keyboard.press('F1');
  assert.equal(await page.$eval('#info', (e) => e.textContent), '3 [atm] = 3,03975 [bar]');
});

test('another origin cannot show the page in a frame', async (t) => {
  const context = await s.browser.createBrowserContext();
  t.after(() => context.close());
  const page = await context.newPage();
  await page.goto(`${other.url}frame/`);
  await new Promise((r) => setTimeout(r, 500));
  const [frame] = page.mainFrame().childFrames();
  const shown = await frame.evaluate(() => document.getElementById('data') !== null).catch(() => false);
  assert.equal(shown, false);
});
