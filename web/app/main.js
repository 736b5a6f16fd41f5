// The calculator's page: wires the controls to the calculator. Each module sets up its part when
// its init runs; loading the calculator comes last, and whatever was pressed before it is there
// waits in order.

import * as dialogs from './dialogs.js';
import * as engine from './engine.js';
import * as entry from './entry.js';
import * as input from './input.js';
import * as update from './update.js';

const ENGINE_MISSING = 'Nie udało się wczytać kalkulatora. Odśwież stronę.';

const controls = entry.init();
dialogs.init();
input.init(controls);

// The separator of the browser's language as the window would take it for the same locale, by
// the calculator's own table of CLDR's data.
const btnp = document.getElementById('btnp');
function applySeparator() {
  const calculator = engine.calculator();
  calculator.setDecimalSeparator(calculator.localeDecimalSeparator(navigator.language || ''));
  const separator = calculator.decimalSeparator();
  btnp.textContent = separator;
  btnp.setAttribute('aria-label', calculator.separatorName(separator));
}
window.addEventListener('languagechange', () => engine.whenReady(applySeparator));

engine.init({
  onReady() {
    applySeparator();
    entry.restore();
  },
  onFail() {
    controls.note.textContent = ENGINE_MISSING;
  },
});

update.init();
