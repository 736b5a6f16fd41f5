// The page's events turned into the calculator's commands: keys (by the calculator's own key
// table), characters from on-screen keyboards, pastes, taps and clicks. Nothing here decides
// what a command does; entry.js hands it to the calculator.

import { calculator, whenReady } from './engine.js';
import { moveList, named, remember, run, showNotes } from './entry.js';
import { dialogOpen, openHelp, reportError } from './dialogs.js';

export function init({ data, info, jfrom, jto, radios }) {
  const lists = new Set([jfrom, jto]);
  const textControls = new Set([data, jfrom, jto]);
  // A key the table has taken; an on-screen keyboard may still send its character as input.
  let keyTaken = false;
  document.addEventListener('keyup', () => {
    keyTaken = false;
  });

  // The window-wide key table: it sees every key before the focused control does.
  document.addEventListener(
    'keydown',
    (event) => {
      if (dialogOpen() || event.isComposing) return;
      const engine = calculator();
      if (!engine) {
        // Until the calculator is there every key but Tab waits, in order, and nothing else
        // acts on it.
        if (event.key === 'Tab') return;
        event.preventDefault();
        const { code, key, ctrlKey, altKey, metaKey } = event;
        const target = event.target;
        whenReady(() => onKey({ code, key, ctrlKey, altKey, metaKey, target, preventDefault() {} }));
        return;
      }
      onKey(event);
    },
    true,
  );

  function onKey(event) {
    const engine = calculator();
    const { target } = event;
    const { command, typesCharacter } = engine.commandOfDomKey(
      event.code ?? '',
      event.key,
      event.ctrlKey,
      event.altKey,
      event.metaKey,
    );
    // Enter on the help button or a link is theirs.
    const theirs = event.key === 'Enter' && target.matches?.('button, a');
    if (command.action !== engine.Action.nothing && !theirs) {
      event.preventDefault(); // also F5, F11, F12 where the browser lets the page have them
      keyTaken = true;
      run(command);
      return;
    }
    if (event.altKey) return; // no key acts while Alt is held; Alt+Down opens a list
    // A unit list moves one row for its arrow and page keys and keeps it for the others; the
    // quantity selector leaves its arrows alone.
    if (lists.has(target) && moveList(target, event.key)) {
      event.preventDefault();
      return;
    }
    if (radios.includes(target) && engine.selectorIgnoresKey(event.key)) {
      event.preventDefault();
      return;
    }
    // Typed characters never reach the field or the lists.
    if (typesCharacter && textControls.has(target)) event.preventDefault();
    // Select-all is the entry field's own, as in the desktop window, which has no select-all of
    // its whole face: elsewhere Ctrl+A would select the page's texts for a following Ctrl+C.
    const selectAll = (event.ctrlKey || event.metaKey) && event.key.toLowerCase() === 'a';
    if (selectAll && target !== data) event.preventDefault();
  }

  // On-screen keyboards send their characters as input, not as named keys.
  data.addEventListener('beforeinput', (event) => {
    if (event.inputType !== 'insertText' && event.inputType !== 'insertReplacementText') return;
    event.preventDefault();
    if (keyTaken) return;
    for (const character of event.data ?? '') {
      whenReady(() => {
        const engine = calculator();
        const command = engine.commandOfCharacter(character);
        if (command.action !== engine.Action.nothing) run(command);
      });
    }
  });

  // Pasted and dropped text goes in unfiltered, line breaks included (the compute reports what
  // is no number), but never beyond the calculator's longest entry: such a paste is refused whole.
  function refuseTooLong(event, text) {
    const engine = calculator();
    if (!engine) return;
    const kept = data.value.length - (data.selectionEnd - data.selectionStart);
    if (engine.entryFits(kept + text.length)) return;
    event.preventDefault();
    reportError(engine.refusedPasteMessage());
  }
  data.addEventListener('paste', (e) => refuseTooLong(e, e.clipboardData?.getData('text') ?? ''));
  data.addEventListener('drop', (e) => refuseTooLong(e, e.dataTransfer?.getData('text') ?? ''));

  // The result display passes its focus (Tab, a click) on to the entry field.
  info.addEventListener('focus', () => data.focus());
  // A touch on it takes no focus at all: the field's focus would pop up the phone's keyboard.
  info.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'touch') event.preventDefault();
  });
  // A multi-line field scrolls only its caret into view; the whole one-line field should be.
  data.addEventListener('focus', () => data.scrollIntoView({ block: 'nearest' }));

  // A radio is checked before its change arrives; the calculator's mode command refills the
  // lists when the mode is not the one they hold.
  for (const radio of radios) {
    radio.addEventListener('change', () => whenReady(() => run(named('mode', Number(radio.value)))));
  }
  for (const list of lists) {
    list.addEventListener('change', () =>
      whenReady(() => {
        showNotes();
        remember();
      }),
    );
  }

  // Keypad keys and presets never take the focus: a press leaves it where it was. A touch tap
  // keeps it there also after a raised digit, so that no phone keyboard pops up. The command is
  // named by its action ('digit', 'removeLast', …) and made once the calculator is there.
  function pressable(button, action, value = 0) {
    let touch = false;
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      touch = event.pointerType === 'touch';
    });
    button.addEventListener('click', (event) => {
      const tapped = touch || event.pointerType === 'touch';
      touch = false;
      whenReady(() => run(named(action, value), !tapped));
    });
  }
  for (const key of document.querySelectorAll('[data-digit]')) {
    pressable(key, 'digit', Number(key.dataset.digit));
  }
  for (const key of document.querySelectorAll('[data-command]')) {
    pressable(key, key.dataset.command);
  }
  pressable(document.getElementById('btnp'), 'decimal');
  pressable(document.getElementById('btnstart'), 'compute');
  for (const preset of document.querySelectorAll('[data-preset]')) {
    pressable(preset, 'preset', Number(preset.dataset.preset));
  }

  document.getElementById('ToolButton3').addEventListener('click', openHelp);

  replayEarly();
}

// The taps and keys the page's inline script kept while the modules loaded go through the
// handlers above, in their order: the calculator's wait queue then holds them with the rest.
function replayEarly() {
  const early = window.dralvoEarly;
  if (!early) return;
  early.stop();
  for (const event of early.events) {
    const again = copyOf(event);
    if (again) event.target.dispatchEvent(again);
  }
}

// A fresh event of the same kind and details: an event is dispatched only once.
function copyOf(event) {
  const base = { bubbles: true, cancelable: true };
  switch (event.type) {
    case 'keydown': {
      const { key, code, ctrlKey, altKey, metaKey, shiftKey } = event;
      return new KeyboardEvent('keydown', { ...base, key, code, ctrlKey, altKey, metaKey, shiftKey });
    }
    case 'click':
      // Buttons only: a label's click would check its radio once more.
      if (!event.target.closest?.('button')) return null;
      return new PointerEvent('click', { ...base, pointerType: event.pointerType ?? '' });
    case 'change':
      return new Event('change', { bubbles: true });
    case 'beforeinput':
      return new InputEvent('beforeinput', { ...base, inputType: event.inputType, data: event.data });
    default:
      return null;
  }
}
