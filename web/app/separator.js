// The decimal separator of the browser's language, as the engine takes it: one ASCII
// character, '.' where the language has none of its own or a non-ASCII one.
export function separatorOf(language) {
  try {
    const part = new Intl.NumberFormat(language)
      .formatToParts(1.5)
      .find((p) => p.type === 'decimal');
    const value = part ? part.value : '.';
    return value.length === 1 && value.charCodeAt(0) < 128 ? value : '.';
  } catch {
    return '.'; // a language tag Intl does not know
  }
}
