// The two dialogs: the error report and the help. Each takes the focus when it opens and gives
// it back to the control that had it when it closes; the help button itself never keeps it (a
// toolbar button of the desktop takes none), so the next Enter computes instead of opening the
// help again. The error box's text, its cut and its details and the keys that close the help
// are the calculator's.

import { calculator, whenReady } from './engine.js';

let errorDialog;
let errorText;
let errorDetails;
let errorWhole;
let help;
let helpButton;
let entry;
let errorReturn = null;
let helpReturn = null;

function giveBack(element) {
  if (element && element.isConnected && typeof element.focus === 'function') element.focus();
}

// The quoted part (the user's own text) isolated, so that its direction cannot turn the sentence.
function fill(element, { head, quoted, tail }) {
  const isolate = document.createElement('bdi');
  isolate.textContent = quoted;
  element.replaceChildren(head, ...(quoted ? [isolate] : []), tail);
}

// Shows a message: with the full stop it gains, cut short where it is long or holds line breaks,
// the whole text then offered as details.
export function reportError(message) {
  const engine = calculator();
  const box = engine.errorBox(engine.errorBoxText(message));
  fill(errorText, box.shown);
  errorDetails.hidden = !box.cut;
  errorDetails.open = false;
  if (box.cut) fill(errorWhole, box.whole);
  if (errorDialog.open) return;
  errorReturn = document.activeElement;
  errorDialog.showModal();
  document.getElementById('error-ok').focus();
}

export function dialogOpen() {
  return errorDialog.open || help.open;
}

export function openHelp() {
  if (help.open) return;
  // A click on the help button has focused it: the entry stands in for it.
  const active = document.activeElement;
  helpReturn = active === helpButton ? entry : active;
  help.showModal();
}

// The focus goes back at once, not with the close event a task later: a key pressed meanwhile
// must reach the control that had it.
function closeHelp() {
  if (!help.open) return;
  help.close();
  returnFromHelp();
}

function returnFromHelp() {
  const element = helpReturn;
  helpReturn = null;
  giveBack(element);
}

// Tab and Shift+Tab go round the help's links and its close button and never leave it, as in
// the desktop's help window: a focus outside the dialog would take the keys that close it.
function keepTabInside(event) {
  const stops = [...help.querySelectorAll('a[href], button')].filter((e) => !e.disabled);
  if (stops.length === 0) return;
  const first = stops[0];
  const last = stops[stops.length - 1];
  const at = document.activeElement;
  const inside = help.contains(at) && at !== help;
  if (event.shiftKey && (!inside || at === first)) {
    event.preventDefault();
    last.focus();
  } else if (!event.shiftKey && (!inside || at === last)) {
    event.preventDefault();
    first.focus();
  }
}

export function init() {
  errorDialog = document.getElementById('error');
  errorText = document.getElementById('error-text');
  errorDetails = document.getElementById('error-details');
  errorWhole = document.getElementById('error-whole');
  help = document.getElementById('pomocform');
  helpButton = document.getElementById('ToolButton3');
  entry = document.getElementById('data');

  // Enter closes the box wherever its focus is, as OK is its default button (a click beside it
  // may have moved the focus off OK).
  errorDialog.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    errorDialog.close();
  });
  errorDialog.addEventListener('close', () => {
    const element = errorReturn;
    errorReturn = null;
    giveBack(element);
  });
  help.addEventListener('close', returnFromHelp); // closed by the browser itself
  document.getElementById('help-close').addEventListener('click', closeHelp);
  // A touch tap on the help button moves no focus (the entry's would pop up a phone's keyboard).
  helpButton.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'touch') event.preventDefault();
  });

  // The calculator says which keys close the help (every typed key, Ctrl+A, Ctrl+C and Ctrl+V
  // too; not Tab, arrows, function keys or Alt). Enter and Space on a link or the close button
  // act on it, as they do on any link or button. Until the calculator is there a key waits for
  // it; Tab moves on at once.
  help.addEventListener('keydown', (event) => {
    if (/^F[0-9]+$/.test(event.key)) event.preventDefault(); // no reload or full screen here
    if (event.key === 'Tab') {
      keepTabInside(event);
      return;
    }
    const activates =
      (event.key === 'Enter' || event.key === ' ') && event.target.matches('a, button');
    if (activates) return;
    const { code, key, ctrlKey, altKey, metaKey } = event;
    const closes = () =>
      calculator().commandOfDomKey(code ?? '', key, ctrlKey, altKey, metaKey).closesHelp;
    if (calculator()) {
      if (!closes()) return;
      event.preventDefault();
      closeHelp();
      return;
    }
    event.preventDefault();
    whenReady(() => {
      if (closes()) closeHelp();
    });
  });

  // A click on the free area (or beside the dialog) closes it; the texts and the line keep
  // their clicks, the links open their targets and leave the help open.
  help.addEventListener('click', (event) => {
    if (event.target.matches('dialog, .help-bar, .help-body, ul')) closeHelp();
  });
}
