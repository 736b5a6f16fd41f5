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

// Starts the load: onReady(engine) runs first, then every waiting action in order; a failed load
// calls onFail.
export function init({ onReady, onFail }) {
  import('../engine/dralvo-engine.js')
    .then((module) => module.default())
    .then((loaded) => {
      engine = loaded;
      onReady(loaded);
      for (const action of waiting.splice(0)) action();
    })
    .catch(onFail);
}
