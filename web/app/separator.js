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

// The separator of `language`, worked out off the page's thread: a phone's first use of the
// browser's number formats loads their data, which would hold the page for a tenth of a second
// or more. The worker runs separatorOf itself, handed over as text, so it needs no file: on a
// first visit a worker of its own file would fetch that file and then its imports, one round
// trip after another, while the calculator waits for the separator. Where the browser has no
// workers the separator is worked out here.
export function separatorSoon(language) {
  return new Promise((resolve) => {
    const here = () => resolve(separatorOf(language));
    try {
      const code = `const separatorOf = ${separatorOf};\nonmessage = (event) => postMessage(separatorOf(event.data));\n`;
      const url = URL.createObjectURL(new Blob([code], { type: 'text/javascript' }));
      const worker = new Worker(url);
      const done = () => {
        worker.terminate();
        URL.revokeObjectURL(url);
      };
      worker.onmessage = (event) => {
        resolve(event.data);
        done();
      };
      worker.onerror = () => {
        here();
        done();
      };
      worker.postMessage(language);
    } catch {
      here();
    }
  });
}
