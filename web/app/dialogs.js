// The two dialogs: the error report and the help. Each takes the focus when it opens and gives
// it back to the control that had it when it closes. The error box's text, its cut and its
// details are the calculator's.

import { calculator } from './engine.js';

let errorDialog;
let errorText;
let errorDetails;
let errorWhole;
let help;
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
  helpReturn = document.activeElement;
  help.showModal();
}

function closeHelp() {
  if (help.open) help.close();
}

export function init() {
  errorDialog = document.getElementById('error');
  errorText = document.getElementById('error-text');
  errorDetails = document.getElementById('error-details');
  errorWhole = document.getElementById('error-whole');
  help = document.getElementById('pomocform');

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
  help.addEventListener('close', () => {
    const element = helpReturn;
    helpReturn = null;
    giveBack(element);
  });
  document.getElementById('help-close').addEventListener('click', closeHelp);

  // A typed key closes the help; Tab, arrows and function keys do not. Enter and Space on a
  // link or the close button act on it, as they do on any link or button.
  help.addEventListener('keydown', (event) => {
    if (/^F[0-9]+$/.test(event.key)) event.preventDefault(); // no reload or full screen here
    if (event.altKey) return;
    const activates =
      (event.key === 'Enter' || event.key === ' ') && event.target.matches('a, button');
    if (activates) return;
    const engine = calculator();
    const types = engine
      ? engine.typesCharacter(event.key, event.ctrlKey, event.altKey, event.metaKey)
      : event.key.length === 1;
    if (types || ['Enter', 'Escape', 'Backspace'].includes(event.key)) {
      event.preventDefault();
      closeHelp();
    }
  });

  // A click on the free area (or beside the dialog) closes it; the texts and the line keep
  // their clicks, the links open their targets and leave the help open.
  help.addEventListener('click', (event) => {
    if (event.target.matches('dialog, .help-bar, .help-body, ul')) closeHelp();
  });
}
