// The built page as a phone's first visit reads it: its style inside it, and everything its
// first result waits for asked for from its head, so that no request waits for the one before:
// the engine's WebAssembly and script, and the page's modules bundled into one file. Its
// Content-Security-Policy as it is written, allowing nothing beyond the page's own files.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { policyHeader } from '../../scripts/lib/serve_site.mjs';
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

// The policy's directives by name, each with its list of sources.
const policyOf = (text) =>
  new Map(
    text
      .split(';')
      .map((d) => d.trim().split(/\s+/))
      .filter(([name]) => name)
      .map(([name, ...sources]) => [name, sources]),
  );
const sha256 = (text) => `'sha256-${createHash('sha256').update(text).digest('base64')}'`;

test('the page’s policy allows its own files and its two inline elements by hash, nothing foreign', () => {
  const meta = /<meta http-equiv="Content-Security-Policy" content="([^"]+)">/.exec(head);
  assert.ok(meta, 'the page carries no policy');
  // Before its first style and script, which it would not govern otherwise.
  assert.ok(head.indexOf(meta[0]) < Math.min(head.indexOf('<style>'), head.indexOf('<script')));
  const policy = policyOf(meta[1]);
  const inline = (tag) => [...page.matchAll(new RegExp(`<${tag}>([\\s\\S]*?)</${tag}>`, 'g'))].map((m) => sha256(m[1]));
  assert.deepEqual(
    Object.fromEntries(policy),
    {
      'default-src': ["'self'"],
      'script-src': ["'self'", ...inline('script'), "'wasm-unsafe-eval'"],
      'style-src': inline('style'),
      'object-src': ["'none'"],
      'base-uri': ["'none'"],
      'form-action': ["'self'"],
      'require-trusted-types-for': ["'script'"],
      'trusted-types': ['dralvo-calc'],
    },
  );
  assert.equal(inline('script').length, 1);
  assert.equal(inline('style').length, 1);
  // Every other script is a file of the page's own: none with a source elsewhere.
  const scripts = [...page.matchAll(/<script\b([^>]*)>/g)].map((m) => m[1]);
  assert.deepEqual(scripts, [' type="module" src="app/dralvo-calc.js"', '']);
  // Nothing a hash cannot allow: no handler or style attributes, no javascript: links.
  assert.doesNotMatch(page, /\son[a-z]+=|\sstyle=|javascript:/i);
});

test('the server sends the page’s policy with the page and its worker, and adds frame-ancestors', () => {
  const meta = /<meta http-equiv="Content-Security-Policy" content="([^"]+)">/.exec(page)[1];
  assert.equal(policyHeader(page), `${meta}; frame-ancestors 'none'`);
  assert.equal(policyHeader('<!doctype html><title>x</title>'), null);
});
