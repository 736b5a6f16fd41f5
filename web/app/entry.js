// The controls as the calculator's form, and one command of the calculator on them: the page
// reads its controls, hands them to the calculator's apply and draws what it answers. As in the
// desktop program the page keeps no state besides its controls: the mode is the one the lists
// were filled for (kept on the source list while a tapped radio may run ahead of it), the units
// are the lists' rows, the entry text is the field's text.

import { calculator } from './engine.js';
import { showLine } from './display.js';
import { reportError } from './dialogs.js';
import { keep, kept } from './storage.js';

const CLIPBOARD_REFUSED = 'Przeglądarka nie pozwoliła skopiować wyniku do schowka.';

let controls = null;

export function init() {
  const $ = (id) => document.getElementById(id);
  controls = {
    data: $('data'),
    info: $('info'),
    note: $('note'),
    jfrom: $('cmb_jfrom'),
    jto: $('cmb_jto'),
    radios: [...document.querySelectorAll('input[name="opcja"]')],
  };
  return controls;
}

// The mode is the one the lists were filled for: a radio tapped before the calculator was there
// is checked already, and its command decides whether the lists change.
const mode = () => Number(controls.jfrom.dataset.mode);
// Each list's first option is its prompt text, which is no row.
const rowOf = (list) => list.selectedIndex - 1;
const shownText = (list) => list.options[list.selectedIndex]?.text ?? '';
const chooseRow = (list, row) => {
  list.selectedIndex = row + 1;
};

export function readForm() {
  const { data, jfrom, jto } = controls;
  return {
    entry: data.value,
    mode: mode(),
    sourceRow: rowOf(jfrom),
    sourceText: shownText(jfrom),
    targetRow: rowOf(jto),
    targetText: shownText(jto),
  };
}

// Both lists get the checked mode's units, no row chosen, their prompt texts shown.
export function opcjaClick() {
  const checked = controls.radios.findIndex((r) => r.checked);
  controls.jfrom.dataset.mode = checked;
  const labels = calculator().unitsOf(checked);
  const [sourcePrompt, targetPrompt] = calculator().listPrompts();
  for (const [list, prompt] of [
    [controls.jfrom, sourcePrompt],
    [controls.jto, targetPrompt],
  ]) {
    const placeholder = new Option(prompt, '-1', true, true);
    placeholder.disabled = true;
    placeholder.hidden = true;
    list.replaceChildren(placeholder, ...labels.map((label, row) => new Option(label, row)));
    list.selectedIndex = 0;
  }
}

// The mode and units the calculator restores from the last run, drawn; the entry stays empty.
export function restore() {
  const form = calculator().restoredForm(kept());
  controls.radios[form.mode].checked = true;
  opcjaClick();
  chooseRow(controls.jfrom, form.sourceRow);
  chooseRow(controls.jto, form.targetRow);
  showNotes();
}

// Keeps the mode and the units for the next launch.
export function remember() {
  keep(readForm());
}

async function copy(text) {
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    controls.note.textContent = CLIPBOARD_REFUSED; // said in the page: a box would stop the work
  }
}

// The calculator's command by its action's name ('digit', 'removeLast', …) and value.
export function named(action, value = 0) {
  return { action: calculator().Action[action], value };
}

// Each list names the conditions of its chosen unit (empty for pressure units and no row).
export function showNotes() {
  const { jfrom, jto } = controls;
  for (const list of [jfrom, jto]) list.title = calculator().unitNote(mode(), rowOf(list));
}

// Runs one command ({action, value}, the calculator's). `focusMoves` is false for a touch tap: a raised digit
// passes the focus to the entry field as on the desktop, but a tap must not pop up a phone's own
// keyboard.
export function run(command, focusMoves = true) {
  const before = readForm();
  const reaction = calculator().apply(before, command);
  const after = reaction.form;
  const { data, info, note, jfrom, jto, radios } = controls;
  if (radios[after.mode]) radios[after.mode].checked = true;
  if (reaction.refilled) opcjaClick();
  // After a refill no row is chosen: the rows are set whenever they differ from the lists'.
  if (after.sourceRow !== rowOf(jfrom)) chooseRow(jfrom, after.sourceRow);
  if (after.targetRow !== rowOf(jto)) chooseRow(jto, after.targetRow);
  if (after.entry !== before.entry) data.value = after.entry;
  if (reaction.outcome) {
    note.textContent = '';
    showLine(info, reaction.outcome);
    if (reaction.focusEntry && focusMoves) data.focus();
    if (reaction.outcome.kind === calculator().OutcomeKind.result) copy(reaction.outcome.valueText);
  }
  if (reaction.error !== null) reportError(reaction.error);
  showNotes();
  remember();
}

// Moves a unit list by one of its keys as the calculator says; false for a key the list leaves
// alone.
export function moveList(list, key) {
  const row = calculator().listKeyRow(key, rowOf(list), list.options.length - 1);
  if (row === null) return false;
  if (row !== rowOf(list)) chooseRow(list, row);
  showNotes();
  remember();
  return true;
}
