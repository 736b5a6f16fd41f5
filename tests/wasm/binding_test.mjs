// The engine's binding as the page calls it, and the engine's own functions through the tests'
// module, under node:
//   node --no-experimental-fetch binding_test.mjs <dralvo-engine.js> <engine-checks.js>
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import path from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

// emscripten 3.1.6's ES module reaches node's modules through require() and __dirname, which
// an ES module lacks, and would read its .wasm from a file: URL as if it were a path.
async function load(file) {
  const modulePath = path.resolve(file);
  globalThis.require = createRequire(modulePath);
  globalThis.__dirname = path.dirname(modulePath);
  const { default: create } = await import(pathToFileURL(modulePath).href);
  return create({ locateFile: (name) => path.join(path.dirname(modulePath), name) });
}
const engine = await load(process.argv[2]);
const checks = await load(process.argv[3]);
const { Action, OutcomeKind } = engine;

// Each module holds its own separator.
function setSeparator(separator) {
  engine.setDecimalSeparator(separator);
  checks.setDecimalSeparator(separator);
}
const convert = (entry, mode, sourceRow, sourceText, targetRow, targetText) =>
  checks.convert({ entry, mode, sourceRow, sourceText, targetRow, targetText });

test('the decimal separator is one ASCII character, else the full stop', () => {
  for (const [given, kept] of [[',', ','], ['.', '.'], ['٫', '.'], ['', '.'], [',,', '.']]) {
    engine.setDecimalSeparator(given);
    assert.equal(engine.decimalSeparator(), kept, `given ${JSON.stringify(given)}`);
  }
});

test('the writer and the reader use the separator in force', () => {
  setSeparator(',');
  assert.equal(checks.numberToText(1 / 3), '0,333333333333333');
  assert.equal(checks.numberToText(86.84924747100915), '86,8492474710092');
  assert.equal(checks.numberToText(-0), '0');
  assert.equal(checks.numberToText(1234567890123456), '1,23456789012346E15');
  assert.deepEqual(checks.numberFromText(' -,5 '), { ok: true, value: -0.5 });
  assert.deepEqual(checks.numberFromText('1.5'),
                   { ok: false, message: "'1.5' is not a valid floating point value" });
  // Beyond the double range is the engine's overflow, not a number.
  assert.deepEqual(checks.numberFromText('1E400'), { ok: false, message: 'Floating point overflow' });
  setSeparator('.');
  assert.equal(checks.numberToText(0.05), '0.05');
  assert.deepEqual(checks.numberFromText('1.5'), { ok: true, value: 1.5 });
});

test('the unit lists keep their order and their Polish letters', () => {
  const pressure = engine.unitsOf(0);
  assert.equal(pressure.length, 14);
  assert.equal(pressure[0], 'atm [atm]');
  assert.equal(pressure[10], 'mm słupa rtęci [mmHg]');
  assert.deepEqual(engine.unitsOf(1), ['l/s [l/s]', 'l/min [l/min]', 'l/godz [l/godz]',
                                       'm3/min [m3/min]', 'm3/godz [m3/godz]',
                                       'stopa^3 na min [SCFM]']);
  assert.deepEqual(engine.unitsOf(2), []);
});

test('a compute gives the result line with the positions of its raised digits', () => {
  setSeparator(',');
  const units = engine.unitsOf(0);
  assert.deepEqual(convert('7', 0, 9, units[9], 8, units[8]), {
    kind: 'result', line: '7 [kg/cm2] = 70000,0000000003 [kg/m2]', inputEmphasis: 8,
    outputEmphasis: 35, valueText: '70000,0000000003' });
  const flow = convert('1', 1, 3, 'm3/min [m3/min]', 0, 'l/s [l/s]');
  assert.equal(flow.line, '1 [m3/min] = 16,6666666666667 [l/s]');
  assert.equal(flow.line[flow.inputEmphasis], '3');
  assert.equal(flow.outputEmphasis, 0);
});

test('a missing value or unit gives a prompt, in the fixed order', () => {
  setSeparator(',');
  const prompt = (...args) => {
    const outcome = convert(...args);
    assert.equal(outcome.kind, 'prompt');
    assert.equal(outcome.valueText, '');
    return outcome.line;
  };
  assert.equal(prompt('', 0, -1, '', -1, ''), 'Wprowadź wartość');
  assert.equal(prompt('5', 0, -1, '', -1, ''), 'Wybierz jednostkę początkową');
  assert.equal(prompt('5', 0, 1, '', 1, 'bar [bar]'), 'Wybierz jednostkę początkową');
  assert.equal(prompt('5', 0, 1, 'bar [bar]', 14, 'x'), 'Wybierz jednostkę końcową');
  // An unknown quantity has no units.
  assert.equal(prompt('5', 7, 0, 'x', 0, 'x'), 'Wybierz jednostkę początkową');
});

test('an engine error comes back as its message, never as a thrown exception', () => {
  setSeparator(',');
  const error = (entry, from = 0, to = 1) => convert(entry, 0, from, 'x', to, 'x');
  assert.deepEqual(error('12abc'),
                   { kind: 'error', message: "'12abc' is not a valid floating point value" });
  // The entry is read before the units are looked at.
  assert.equal(error('1.5', -1, -1).message, "'1.5' is not a valid floating point value");
  assert.equal(error('ą😀\u00001').message, "'ą😀\u00001' is not a valid floating point value");
  assert.deepEqual(error('1E400'), { kind: 'error', message: 'Floating point overflow' });
  assert.equal(error('1E308', 1, 3).message, 'Floating point overflow');  // bar into Pa
  // The engine goes on after an error.
  assert.equal(convert('2', 0, 1, 'x', 7, 'x').line, '2 [bar] = 2040 [g/cm2]');
});

test('a pasted megabyte of digits is read, not refused for its length', () => {
  setSeparator(',');
  const outcome = convert('1,' + '0'.repeat(1 << 20), 0, 1, 'x', 1, 'x');
  assert.equal(outcome.kind, 'result');
  assert.equal(outcome.valueText, '1');
});

test('the calculator comes across whole: a preset on a form, keys, list keys, the error box', () => {
  setSeparator(',');
  const start = {
    entry: '12,5', mode: 0, sourceRow: -1, sourceText: 'przelicz z', targetRow: -1,
    targetText: 'przelicz na',
  };
  assert.deepEqual(engine.apply(start, { action: Action.preset, value: 8 }), {
    form: {
      entry: '', mode: 1, sourceRow: 1, sourceText: 'l/min [l/min]', targetRow: 4,
      targetText: 'm3/godz [m3/godz]',
    },
    refilled: true,
    focusEntry: true,
    outcome: {
      kind: OutcomeKind.result, line: '12,5 [l/min] = 0,75 [m3/h]', inputEmphasis: 0, outputEmphasis: 22,
      valueText: '0,75',
    },
    error: null,
  });
  const refused = engine.apply({ ...start, entry: '1\n2' }, { action: Action.compute, value: 0 });
  assert.equal(refused.outcome, null);
  assert.equal(refused.error, "'1\n2' is not a valid floating point value.");
  assert.deepEqual(engine.apply(start, { action: Action.digit, value: 0 }).form.entry, '12,50');
  assert.deepEqual(engine.listPrompts(), ['przelicz z', 'przelicz na']);

  // One call per key: its command, whether it is the window's, whether it types, whether it
  // closes the help.
  const key = (code, name, ctrl = false, alt = false) =>
    engine.commandOfDomKey(code, name, ctrl, alt, false);
  assert.deepEqual(key('Digit8', '*'), {
    command: { action: Action.digit, value: 8 }, windowKey: false, typesCharacter: true,
    closesHelp: true,
  });
  assert.deepEqual(key('F4', 'F4'), {
    command: { action: Action.preset, value: 3 }, windowKey: true, typesCharacter: false,
    closesHelp: false,
  });
  assert.equal(key('F4', 'F4', false, true).command.action, Action.nothing);
  assert.deepEqual(key('KeyA', 'a', true), {
    command: { action: Action.nothing, value: 0 }, windowKey: false, typesCharacter: false,
    closesHelp: true,
  });
  assert.deepEqual(engine.commandOfCharacter(','), { action: Action.decimal, value: 0 });
  assert.equal(engine.listKeyRow('Home', 3, 14), 3);
  assert.equal(engine.listKeyRow('ArrowDown', -1, 14), 0);
  assert.equal(engine.listKeyRow('Tab', 3, 14), null);
  assert.equal(engine.listKeyRow('ArrowLeft', 3, 14), 3);
  assert.equal(engine.selectorIgnoresKey('ArrowDown'), true);
  assert.equal(engine.selectorIgnoresKey(' '), false);

  const box = engine.errorBox(engine.errorBoxText(`'${'7'.repeat(401)}' is not a number`));
  assert.equal(box.cut, true);
  assert.equal(box.shown.quoted, `${'7'.repeat(400)}…`);
  assert.equal(box.whole.tail, "' is not a number.");
  assert.equal(engine.entryFits(10000), true);
  assert.equal(engine.entryFits(10001), false);
  assert.equal(engine.refusedPasteMessage(), 'Nie wklejono tekstu: pole mieści najwyżej 10\u00a0000 znaków');
  assert.equal(engine.separatorName(','), 'Przecinek');
  assert.equal(engine.unitNote(1, 5), 'warunki standardowe: 60 °F (15,6 °C), 1 atm (14,696 psi)');
  assert.equal(engine.unitNote(0, 1), '');
});

test('a kept mode and rows restore the start form; anything else gives the plain start', () => {
  const start = { entry: '', mode: 0, sourceRow: -1, sourceText: 'przelicz z', targetRow: -1, targetText: 'przelicz na' };
  const cases = [
    [{ mode: 1, sourceRow: 1, targetRow: 4 }, { ...start, mode: 1, sourceRow: 1, sourceText: 'l/min [l/min]', targetRow: 4, targetText: 'm3/godz [m3/godz]' }],
    [{ mode: 1, sourceRow: '1', targetRow: 4.5 }, { ...start, mode: 1 }],
    [{ mode: 1e12, sourceRow: 0, targetRow: 1 }, start],
    [{ mode: NaN }, start],
    [[1, 2, 3], start],
    ['{"mode":1}', start],
    [null, start],
    [undefined, start],
    [42, start],
  ];
  for (const [saved, expected] of cases) {
    assert.deepEqual(engine.restoredForm(saved), expected, JSON.stringify(saved));
  }
});
