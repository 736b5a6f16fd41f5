// The calculator's page: wires the controls to the calculator. Each module sets up its part when
// its init runs; loading the calculator comes last, and whatever was pressed before it is there
// waits in order.

import * as dialogs from './dialogs.js';
import * as engine from './engine.js';
import * as entry from './entry.js';
import * as input from './input.js';
import { separatorSoon } from './separator.js';
import * as update from './update.js';

const ENGINE_MISSING = 'Nie udało się wczytać kalkulatora. Odśwież stronę.';

const controls = entry.init();
dialogs.init();
input.init(controls);

// The language's separator is worked out while the calculator loads.
let languageSeparator = separatorSoon(navigator.language);
const btnp = document.getElementById('btnp');
function applySeparator(wanted) {
  const calculator = engine.calculator();
  calculator.setDecimalSeparator(wanted);
  const separator = calculator.decimalSeparator();
  btnp.textContent = separator;
  btnp.setAttribute('aria-label', calculator.separatorName(separator));
}
window.addEventListener('languagechange', () => {
  languageSeparator = separatorSoon(navigator.language);
  languageSeparator.then((wanted) => engine.whenReady(() => applySeparator(wanted)));
});

engine.init({
  first: languageSeparator,
  onReady(_, separator) {
    applySeparator(separator);
    entry.restore();
  },
  onFail() {
    controls.note.textContent = ENGINE_MISSING;
  },
});

update.init();
