// The calculator's page: the quantity selector, the two unit lists, the entry field, the
// result display, the keypad and the presets, wired to the engine. As in the desktop program
// the page keeps no state besides its controls: the mode is the checked radio, the units are
// the lists' rows, the entry text is the field's text.

import { PRESETS, commandOf, commandOfCharacter, typesCharacter } from './keys.js';
import { separatorOf, separatorName } from './separator.js';
import { showLine } from './display.js';
import { dialogOpen, openHelp, reportError } from './dialogs.js';

// No number needs more; a longer paste is refused whole, never cut short.
const LONGEST_FIELD_TEXT = 10000;
const REFUSED_PASTE = 'Nie wklejono tekstu: pole mieści najwyżej 10\u00a0000 znaków';
const CLIPBOARD_REFUSED = 'Przeglądarka nie pozwoliła skopiować wyniku do schowka.';
const ENGINE_MISSING = 'Nie udało się wczytać kalkulatora. Odśwież stronę.';

const $ = (id) => document.getElementById(id);
const data = $('data');
const info = $('info');
const note = $('note');
const jfrom = $('cmb_jfrom');
const jto = $('cmb_jto');
const btnp = $('btnp');
const radios = [...document.querySelectorAll('input[name="opcja"]')];

// Until the engine is there, every action waits in order, so keys typed early all count.
let engine = null;
const waiting = [];
function whenReady(action) {
  if (engine) action();
  else waiting.push(action);
}

const mode = () => radios.findIndex((r) => r.checked);

// Both lists get the mode's units, no row selected, their prompt texts shown.
function opcjaClick() {
  const labels = engine.unitsOf(mode());
  for (const [list, prompt] of [
    [jfrom, 'przelicz z'],
    [jto, 'przelicz na'],
  ]) {
    const placeholder = new Option(prompt, '-1', true, true);
    placeholder.disabled = true;
    placeholder.hidden = true;
    list.replaceChildren(placeholder, ...labels.map((label, row) => new Option(label, row)));
    list.selectedIndex = 0;
  }
}

function setMode(value) {
  if (mode() === value) return; // the same mode keeps the lists and their rows
  radios[value].checked = true;
  opcjaClick();
}

const rowOf = (list) => list.selectedIndex - 1; // -1 while the prompt text shows
const shownText = (list) => list.options[list.selectedIndex]?.text ?? '';

function appendToEntry(text) {
  if (data.value.length + text.length > LONGEST_FIELD_TEXT) return;
  data.value += text;
}

function removeLast() {
  // One character, even where it takes two UTF-16 units (pasted text).
  const text = data.value;
  const cut = /[\uDC00-\uDFFF]$/.test(text) && /[\uD800-\uDBFF]/.test(text.at(-2) ?? '') ? 2 : 1;
  data.value = text.slice(0, Math.max(0, text.length - cut));
}

async function copy(text) {
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    note.textContent = CLIPBOARD_REFUSED; // said in the page: a box would stop the work
  }
}

// The compute key. `byKey` tells a key from a tap: a raised digit passes the focus to the
// entry field as on the desktop, but a tap must not pop up a phone's own keyboard.
function btnstartClick(byKey) {
  const outcome = engine.convert(
    data.value, mode(), rowOf(jfrom), shownText(jfrom), rowOf(jto), shownText(jto));
  if (outcome.kind === 'error') {
    reportError(outcome.message);
    return;
  }
  note.textContent = '';
  const result = outcome.kind === 'result';
  if (result) data.value = '';
  showLine(info, outcome);
  if (result && byKey && (outcome.inputEmphasis > 0 || outcome.outputEmphasis > 0)) data.focus();
  if (result) copy(outcome.valueText);
}

function run(command, byKey) {
  switch (command.action) {
    case 'removeLast':
      removeLast();
      break;
    case 'clear':
      data.value = '';
      break;
    case 'digit':
      if (command.value !== 0 || data.value !== '') appendToEntry(String(command.value));
      break;
    case 'decimal': {
      const separator = engine.decimalSeparator();
      if (!data.value.includes(separator)) appendToEntry(separator);
      break;
    }
    case 'compute':
      btnstartClick(byKey);
      break;
    case 'preset': {
      // The mode first (a change refills both lists), then both rows, then the compute.
      const preset = PRESETS[command.value];
      setMode(preset.mode);
      jfrom.selectedIndex = preset.sourceRow + 1;
      jto.selectedIndex = preset.targetRow + 1;
      btnstartClick(byKey);
      break;
    }
    case 'mode':
      setMode(command.value);
      break;
    default:
      break;
  }
}

const textControls = new Set([data, jfrom, jto]);
// A key the map has taken; an on-screen keyboard may still send its character as input.
let keyTaken = false;
document.addEventListener('keyup', () => {
  keyTaken = false;
});

// The window-wide key map: it sees every key before the focused control does.
document.addEventListener(
  'keydown',
  (event) => {
    if (dialogOpen() || event.isComposing) return;
    const typed = typesCharacter(event);
    // Typed characters never reach the field or the lists (a list keeps Space, which opens it).
    const drop = () => {
      if (typed && textControls.has(event.target) && !(event.key === ' ' && event.target !== data))
        event.preventDefault();
    };
    if (event.altKey) {
      drop(); // no key acts while Alt is held
      return;
    }
    const command = commandOf(event);
    // Enter on the help button or a link is theirs.
    if (!command || (event.key === 'Enter' && event.target.matches('button, a'))) {
      drop();
      return;
    }
    event.preventDefault(); // also F5, F11, F12 where the browser lets the page have them
    keyTaken = true;
    whenReady(() => run(command, true));
  },
  true,
);

// On-screen keyboards send their characters as input, not as named keys.
data.addEventListener('beforeinput', (event) => {
  if (event.inputType !== 'insertText' && event.inputType !== 'insertReplacementText') return;
  event.preventDefault();
  if (keyTaken) return;
  for (const character of event.data ?? '') {
    const command = commandOfCharacter(character);
    if (command) whenReady(() => run(command, true));
  }
});

// Pasted and dropped text goes in unfiltered (the compute reports what is no number), but
// never beyond the field's length.
function refuseTooLong(event, text) {
  const kept = data.value.length - (data.selectionEnd - data.selectionStart);
  if (kept + text.length <= LONGEST_FIELD_TEXT) return;
  event.preventDefault();
  reportError(REFUSED_PASTE);
}
data.addEventListener('paste', (e) => refuseTooLong(e, e.clipboardData?.getData('text') ?? ''));
data.addEventListener('drop', (e) => refuseTooLong(e, e.dataTransfer?.getData('text') ?? ''));

// The result display passes its focus (Tab, a click) on to the entry field.
info.addEventListener('focus', () => data.focus());

for (const radio of radios) radio.addEventListener('change', () => whenReady(opcjaClick));

// Keypad keys and presets never take the focus: a press leaves it where it was.
function pressable(button, command) {
  button.addEventListener('pointerdown', (event) => event.preventDefault());
  button.addEventListener('click', () => whenReady(() => run(command, false)));
}
for (const key of document.querySelectorAll('[data-digit]')) {
  pressable(key, { action: 'digit', value: Number(key.dataset.digit) });
}
pressable(btnp, { action: 'decimal' });
pressable($('btnstart'), { action: 'compute' });
for (const preset of document.querySelectorAll('[data-preset]')) {
  pressable(preset, { action: 'preset', value: Number(preset.dataset.preset) });
}

$('ToolButton3').addEventListener('click', openHelp);

function applySeparator() {
  engine.setDecimalSeparator(separatorOf(navigator.language));
  const separator = engine.decimalSeparator();
  btnp.textContent = separator;
  btnp.setAttribute('aria-label', separatorName(separator));
}
window.addEventListener('languagechange', () => whenReady(applySeparator));

import('../engine/dralvo-engine.js')
  .then((module) => module.default())
  .then((loaded) => {
    engine = loaded;
    applySeparator();
    opcjaClick();
    for (const action of waiting.splice(0)) action();
  })
  .catch(() => {
    note.textContent = ENGINE_MISSING;
  });

if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('sw.js').catch(() => {}); // offline use is a bonus
}
