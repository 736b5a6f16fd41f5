// The decimal separator of the browser's language as the browser writes it; the calculator
// decides what it takes (one ASCII character, else the full stop). Empty where the language has
// none or Intl does not know the language.
export function separatorOf(language) {
  try {
    const part = new Intl.NumberFormat(language)
      .formatToParts(1.5)
      .find((p) => p.type === 'decimal');
    return part ? part.value : '';
  } catch {
    return ''; // a language tag Intl does not know
  }
}

// The separator of `language`, from a worker where the browser has them, else worked out here.
export function separatorSoon(language) {
  return new Promise((resolve) => {
    const here = () => resolve(separatorOf(language));
    try {
      const worker = new Worker(new URL('./separator_worker.js', import.meta.url), { type: 'module' });
      worker.onmessage = (event) => {
        resolve(event.data);
        worker.terminate();
      };
      worker.onerror = () => {
        here();
        worker.terminate();
      };
      worker.postMessage(language);
    } catch {
      here();
    }
  });
}
