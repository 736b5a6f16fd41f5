// The mode and both units of the last run, kept in the page's local storage so that a
// technician who converts between the same two units all day finds them chosen at the next
// launch. A storage that is full, blocked or holds anything else is passed over in silence:
// what it held goes to the calculator, which keeps only a mode and rows it knows.

const KEY = 'dralvo-calc.units';

// What was kept, parsed, or null.
export function kept() {
  try {
    return JSON.parse(localStorage.getItem(KEY));
  } catch {
    return null;
  }
}

export function keep({ mode, sourceRow, targetRow }) {
  try {
    localStorage.setItem(KEY, JSON.stringify({ mode, sourceRow, targetRow }));
  } catch {
    // full or blocked: the next launch starts as a first one
  }
}
