// The built page as a phone's first visit reads it: its style inside it, and everything its
// first result waits for asked for from its head, so that no request waits for the one before.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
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

test('every module the page runs and the engine are asked for from the head', () => {
  const asked = new Set(
    [...head.matchAll(/<link rel="modulepreload" href="([^"]+)"|<script type="module" src="([^"]+)"/g)].map(
      (m) => m[1] ?? m[2],
    ),
  );
  // The module graph from the page's script, static and dynamic imports alike.
  const graph = new Set();
  const walk = (file) => {
    if (graph.has(file)) return;
    graph.add(file);
    const source = readFileSync(join(SITE, file), 'utf8');
    for (const [, target] of source.matchAll(/(?:\bfrom|\bimport\s*\()\s*['"](\.{1,2}\/[^'"]+)['"]/g)) {
      const resolved = new URL(target, `http://site/${file}`).pathname.slice(1);
      if (!resolved.startsWith('engine/')) walk(resolved);
      else graph.add(resolved);
    }
  };
  walk('app/main.js');
  assert.ok(graph.has('engine/dralvo-engine.js'));
  assert.deepEqual([...graph].filter((file) => !asked.has(file)), []);
  assert.deepEqual([...asked].filter((file) => !graph.has(file)), [], 'a preload the page never uses');
  assert.match(head, /<link rel="preload" href="engine\/dralvo-engine\.wasm" as="fetch" type="application\/wasm" crossorigin>/);
});
