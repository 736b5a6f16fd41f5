// Loading the calculator (the WebAssembly module) and the wait queue: until it is there, every
// action waits in order, so that keys and taps made early all count.

let engine = null;
const waiting = [];

// The loaded calculator, or null while it loads.
export function calculator() {
  return engine;
}

// Runs action now, or once the calculator is there.
export function whenReady(action) {
  if (engine) action();
  else waiting.push(action);
}

// Starts the load: once the calculator is there and `first` (a promise) has settled,
// onReady(engine, what first gave) runs, then every waiting action in order; a failed load calls
// onFail. The instantiation and the page's set-up run as tasks of their own, so that neither holds
// a phone's main thread for long.
const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));
export function init({ first = Promise.resolve(), onReady, onFail }) {
  import('../engine/dralvo-engine.js')
    .then((module) => module.default())
    .then(async (loaded) => {
      const given = await first;
      await nextTask();
      // The set-up and the waiting actions in one go: nothing may come between them.
      engine = loaded;
      onReady(loaded, given);
      for (const action of waiting.splice(0)) action();
    })
    .catch(onFail);
}
