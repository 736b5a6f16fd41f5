// The result display: one line, with the power digit of a square or cubic unit raised.

import { calculator } from './engine.js';

// Replaces the display's line with the outcome's; a result raises the characters at its
// emphasis positions (0 = none). The whole line goes in as one change of the live region, so
// a screen reader speaks it once, also when it repeats the line before.
export function showLine(info, outcome) {
  const characters = Array.from(outcome.line);
  const raised = new Set();
  if (outcome.kind === calculator().OutcomeKind.result) {
    for (const p of [outcome.inputEmphasis, outcome.outputEmphasis]) {
      if (p > 0 && p < characters.length) raised.add(p);
    }
  }
  const nodes = [];
  let plain = '';
  characters.forEach((c, i) => {
    if (!raised.has(i)) {
      plain += c;
      return;
    }
    if (plain) nodes.push(plain);
    plain = '';
    const sup = document.createElement('sup');
    sup.textContent = c;
    nodes.push(sup);
  });
  if (plain) nodes.push(plain);
  info.replaceChildren(...nodes);
}
