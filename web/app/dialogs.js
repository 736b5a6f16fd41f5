// The two dialogs: the error report (a refused entry) and the help. Each takes the focus
// when it opens and gives it back to the control that had it when it closes.

import { typesCharacter } from './keys.js';

const errorDialog = document.getElementById('error');
const errorText = document.getElementById('error-text');
const help = document.getElementById('pomocform');
const FULL_STOP = '.'.charCodeAt(0);

let errorReturn = null;
let helpReturn = null;

function giveBack(element) {
  if (element && element.isConnected && typeof element.focus === 'function') element.focus();
}

// The report's text: the message with a full stop added where its last character has a code
// above the full stop's (so one ending in a letter or digit gains one).
export function reportText(message) {
  if (message.length === 0) return message;
  return message.charCodeAt(message.length - 1) > FULL_STOP ? `${message}.` : message;
}

export function reportError(message) {
  errorText.textContent = reportText(message);
  if (errorDialog.open) return;
  errorReturn = document.activeElement;
  errorDialog.showModal();
  document.getElementById('error-ok').focus();
}

export function dialogOpen() {
  return errorDialog.open || help.open;
}

errorDialog.addEventListener('close', () => {
  const element = errorReturn;
  errorReturn = null;
  giveBack(element);
});

export function openHelp() {
  if (help.open) return;
  helpReturn = document.activeElement;
  help.showModal();
}

function closeHelp() {
  if (help.open) help.close();
}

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
  if (typesCharacter(event) || ['Enter', 'Escape', 'Backspace'].includes(event.key)) {
    event.preventDefault();
    closeHelp();
  }
});

// A click on the free area (or beside the dialog) closes it; the texts and the line keep
// their clicks, the links open their targets and leave the help open.
help.addEventListener('click', (event) => {
  if (event.target.matches('dialog, .help-bar, .help-body, ul')) closeHelp();
});
