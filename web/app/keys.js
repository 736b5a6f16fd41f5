// The key map and the presets: which key does what. Keys are named by the physical key
// (KeyboardEvent.code) where the browser reports one, so Shift+8 is still the 8 key; the
// numeric pad acts only while it gives digits (NumLock on). Keys of on-screen keyboards come
// without a code and go by the character they type.

// Preset number 0 … 9 (F1 … F10): the quantity mode and the rows of both unit lists.
// F3/F4 use kilopascal (row 5) and F5/F6 gram per cm² (row 7), as the legend names them.
export const PRESETS = [
  { mode: 0, sourceRow: 0, targetRow: 1 }, // F1  atm -> bar
  { mode: 0, sourceRow: 1, targetRow: 0 }, // F2  bar -> atm
  { mode: 0, sourceRow: 5, targetRow: 1 }, // F3  kPa -> bar
  { mode: 0, sourceRow: 1, targetRow: 5 }, // F4  bar -> kPa
  { mode: 0, sourceRow: 7, targetRow: 1 }, // F5  g/cm2 -> bar
  { mode: 0, sourceRow: 1, targetRow: 7 }, // F6  bar -> g/cm2
  { mode: 1, sourceRow: 0, targetRow: 1 }, // F7  l/s -> l/min
  { mode: 1, sourceRow: 1, targetRow: 0 }, // F8  l/min -> l/s
  { mode: 1, sourceRow: 1, targetRow: 4 }, // F9  l/min -> m3/h
  { mode: 1, sourceRow: 4, targetRow: 1 }, // F10 m3/h -> l/min
];

// What a key does: { action, value } or null for a key the map does not name.
// Actions: removeLast, compute, clear, digit (value 0-9), decimal, preset (0-9), mode (0, 1).
//   {code: 'Digit8', key: '*'} -> {digit, 8}   {code: 'Numpad1', key: 'End'} -> null
//   {key: 'F12'} -> {mode, 1}   {code: 'Period', key: '.'} -> {decimal}
export function commandOf({ key, code }) {
  switch (key) {
    case 'Backspace':
      return { action: 'removeLast' };
    case 'Enter':
      return { action: 'compute' };
    case 'Escape':
      return { action: 'clear' };
    default:
      break;
  }
  const f = /^F([1-9]|1[0-2])$/.exec(key);
  if (f) {
    const n = Number(f[1]);
    return n <= 10 ? { action: 'preset', value: n - 1 } : { action: 'mode', value: n - 11 };
  }
  if (code) {
    if (/^Digit[0-9]$/.test(code)) return { action: 'digit', value: Number(code[5]) };
    if (/^Numpad[0-9]$/.test(code)) {
      return /^[0-9]$/.test(key) ? { action: 'digit', value: Number(key) } : null;
    }
    if (code === 'NumpadDecimal' || code === 'NumpadComma') {
      return key === '.' || key === ',' ? { action: 'decimal' } : null;
    }
    if (code === 'Comma' || code === 'Period') return { action: 'decimal' };
  }
  return commandOfCharacter(key);
}

// What a typed character does where no physical key names it (on-screen keyboards).
export function commandOfCharacter(character) {
  if (/^[0-9]$/.test(character)) return { action: 'digit', value: Number(character) };
  if (character === ',' || character === '.') return { action: 'decimal' };
  return null;
}

// Whether a key types a character into a text control: printable keys, without Ctrl or Meta
// (shortcuts such as paste); Ctrl and Alt together are AltGr on Windows, which types.
export function typesCharacter({ key, ctrlKey, altKey, metaKey }) {
  if (typeof key !== 'string' || [...key].length !== 1) return false;
  if (metaKey) return false;
  return !ctrlKey || altKey;
}
