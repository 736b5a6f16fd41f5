// The built page as a phone's first visit reads it: its style inside it, and everything its
// first result waits for asked for from its head, so that no request waits for the one before:
// the engine's WebAssembly and script, and the page's modules bundled into one file.
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { SITE } from './harness.mjs';

const page = readFileSync(join(SITE, 'index.html'), 'utf8');
const head = page.slice(0, page.indexOf('<body>'));

test('the page carries its whole style sheet and links none', () => {
  const style = readFileSync(new URL('../../web/style.css', import.meta.url), 'utf8');
  const inlined = [...page.matchAll(/<style>\n?([\s\S]*?)<\/style>/g)].map((m) => m[1]);
  assert.deepEqual(inlined, [style]);
  assert.ok(head.includes('<style>'));
  assert.doesNotMatch(page, /rel="stylesheet"/);
});

// Static and dynamic imports of relative paths in a module's text, resolved against its URL.
const importsOf = (source, file) =>
  [...source.matchAll(/(?:\bfrom|\bimport\s*\()\s*['"](\.{1,2}\/[^'"]+)['"]/g)].map(
    ([, target]) => new URL(target, `http://site/${file}`).pathname.slice(1),
  );

test('the head asks for the WebAssembly, the engine and the bundle, and for nothing unused', () => {
  const asks = /<link rel="(?:module)?preload" href="([^"]+)"|<script type="module" src="([^"]+)"/g;
  const asked = [...head.matchAll(asks)].map((m) => m[1] ?? m[2]);
  assert.deepEqual(asked, ['engine/dralvo-engine.wasm', 'engine/dralvo-engine.js', 'app/dralvo-calc.js']);
  assert.match(head, /<link rel="preload" href="engine\/dralvo-engine\.wasm" as="fetch" type="application\/wasm" crossorigin>/);
  // Each is used: the bundle loads the engine's script, which loads its WebAssembly.
  const bundle = readFileSync(join(SITE, 'app/dralvo-calc.js'), 'utf8');
  assert.deepEqual(importsOf(bundle, 'app/dralvo-calc.js'), ['engine/dralvo-engine.js']);
  const engine = readFileSync(join(SITE, 'engine/dralvo-engine.js'), 'utf8');
  assert.match(engine, /new URL\("dralvo-engine\.wasm",import\.meta\.url\)/);
});

test('the bundle holds every module the page runs, and the site no module file of its own', () => {
  const bundle = readFileSync(join(SITE, 'app/dralvo-calc.js'), 'utf8');
  // The page's modules from main.js in web/app, as the browser would have fetched them.
  const app = new URL('../../web/', import.meta.url);
  const graph = new Set();
  const walk = (file) => {
    if (graph.has(file) || file.startsWith('engine/')) return;
    graph.add(file);
    importsOf(readFileSync(new URL(file, app), 'utf8'), file).forEach(walk);
  };
  walk('app/main.js');
  assert.ok(graph.size > 1);
  // esbuild opens each module's part with its name.
  const held = [...bundle.matchAll(/^\/\/ (\S+\.js)$/gm)].map((m) => `app/${m[1]}`);
  assert.deepEqual(held.toSorted(), [...graph].toSorted());
  assert.deepEqual(readdirSync(join(SITE, 'app')), ['dralvo-calc.js']);
  // The service worker caches the bundle and no module of the sources.
  const files = readFileSync(join(SITE, 'sw.js'), 'utf8').match(/const FILES = \[(.*)\];/)[1];
  assert.deepEqual(files.match(/'app\/[^']*'/g), ["'app/dralvo-calc.js'"]);
});
