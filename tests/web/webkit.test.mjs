// The page in WebKitGTK's MiniBrowser (the engine of every iPhone browser), driven through
// WebKitWebDriver on a private Xvfb (its own free display, -displayfd) by plain W3C WebDriver
// calls: the short run of engines.mjs
// under a Polish locale, which the browser takes from the driver's.
import { spawn } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { test } from 'node:test';
import { useThePage } from './engines.mjs';
import { requireTools } from './harness.mjs';

const DRIVER = process.env.DRALVO_WEBKIT_DRIVER ?? '/usr/bin/WebKitWebDriver';
const MINIBROWSER = process.env.DRALVO_MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const XVFB = '/usr/bin/Xvfb';
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';
// WebDriver's code points of the named keys.
const KEYS = {
  Escape: '\uE00C',
  Backspace: '\uE003',
  ...Object.fromEntries(Array.from({ length: 12 }, (_, i) => [`F${i + 1}`, String.fromCharCode(0xe031 + i)])),
};

const freePort = () =>
  new Promise((done) => {
    const server = createServer().listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });

// Each report of the page's policy, kept in its session storage across reloads. WebDriver runs
// nothing before the page's own scripts, so the listener starts once the page has loaded; what
// the page's start needs of the policy (its style, its script, its worker) the run checks by
// its effects.
const LISTEN = `
  if (!window.dralvoListening) {
    window.dralvoListening = true;
    document.addEventListener('securitypolicyviolation', (e) => {
      const seen = JSON.parse(sessionStorage.getItem('dralvo-violations') ?? '[]');
      seen.push(e.effectiveDirective + ' refused ' + (e.blockedURI || '(inline)') + ' at ' + e.sourceFile + ':' + e.lineNumber);
      sessionStorage.setItem('dralvo-violations', JSON.stringify(seen));
    }, true);
  }`;

test('WebKit: taps, keys, the help, the error box and offline, within the policy', async () => {
  requireTools([
    [DRIVER, 'WebKitWebDriver'],
    [MINIBROWSER, 'MiniBrowser'],
    [XVFB, 'Xvfb'],
  ]);
  const xvfb = spawn(XVFB, ['-displayfd', '3', '-screen', '0', '1024x1024x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  const display = await new Promise((done, fail) => {
    let text = '';
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) done(`:${text.trim()}`);
    });
    xvfb.once('exit', () => fail(new Error('Xvfb did not start')));
  });
  const port = await freePort();
  const env = { ...process.env, DISPLAY: display, LANG: 'pl_PL.UTF-8', LC_ALL: 'pl_PL.UTF-8' };
  const driver = spawn(DRIVER, [`--port=${port}`], { env, detached: true, stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, path, body) => {
    const response = await fetch(base + path, {
      method,
      headers: { 'content-type': 'application/json' },
      body: body && JSON.stringify(body),
    });
    const { value } = await response.json();
    if (!response.ok) throw new Error(`${method} ${path}: ${value.error}: ${value.message}`);
    return value;
  };
  let session = null;
  try {
    const end = Date.now() + 20000;
    for (;;) {
      const up = await call('GET', '/status').then((s) => s.ready, () => false);
      if (up) break;
      if (Date.now() > end) throw new Error('WebKitWebDriver did not start');
      await new Promise((r) => setTimeout(r, 100));
    }
    ({ sessionId: session } = await call('POST', '/session', {
      capabilities: {
        alwaysMatch: {
          browserName: 'MiniBrowser',
          'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
        },
      },
    }));
    const at = (path) => `/session/${session}${path}`;
    const script = (source, args = []) => call('POST', at('/execute/sync'), { script: source, args });
    const element = async (selector) =>
      (await call('POST', at('/element'), { using: 'css selector', value: selector }))[ELEMENT];
    const loaded = async () => {
      await script(LISTEN);
    };
    await call('POST', at('/window/rect'), { width: 412, height: 915 });
    await useThePage({
      goto: async (url) => {
        await call('POST', at('/url'), { url });
        await loaded();
      },
      reload: async () => {
        await call('POST', at('/refresh'), {});
        await loaded();
      },
      evaluate: (fn, ...args) => script(`return (${fn})(...arguments);`, args),
      tap: async (selector) => call('POST', at(`/element/${await element(selector)}/click`), {}),
      keys: async (selector, text) =>
        call('POST', at(`/element/${await element(selector)}/value`), {
          text: text.replace(/\{(\w+)\}/g, (_, name) => KEYS[name]),
        }),
      violations: () => script("return JSON.parse(sessionStorage.getItem('dralvo-violations') ?? '[]');"),
    });
  } finally {
    // The page as the run left it, for a look (DRALVO_SHOT=file.png).
    if (session && process.env.DRALVO_SHOT) {
      const shot = await call('GET', `/session/${session}/screenshot`);
      writeFileSync(process.env.DRALVO_SHOT, Buffer.from(shot, 'base64'));
    }
    // Ending the session closes the browser; the driver then ends on its own signal, and only
    // what is left of either is killed.
    if (session) await call('DELETE', `/session/${session}`).catch(() => {});
    const ended = (child) => new Promise((done) => (child.exitCode !== null ? done() : child.once('exit', done)));
    driver.kill();
    await Promise.race([ended(driver), new Promise((r) => setTimeout(r, 3000))]);
    try {
      process.kill(-driver.pid, 'SIGKILL');
    } catch {
      // the driver and its browser are gone
    }
    xvfb.kill();
    await ended(xvfb);
  }
});
