// The offline worker and its updates. Each launch asks the server for sw.js (never the HTTP
// cache), so a new build is found at the next launch; once its files are in, one quiet line says
// that a new version is ready, with a button that applies it at once. Left alone, it applies at
// the next launch.

// The worker's address as the page's policy asks for it: under Trusted Types a worker's script
// goes by a TrustedScriptURL, which only the page's own policy makes, and for sw.js alone.
// Where the browser has no Trusted Types the address is the plain text.
function workerScript() {
  const policy = window.trustedTypes?.createPolicy('dralvo-calc', {
    createScriptURL(url) {
      if (url !== 'sw.js') throw new TypeError(`not the page's worker: ${url}`);
      return url;
    },
  });
  return policy ? policy.createScriptURL('sw.js') : 'sw.js';
}

export function init() {
  if (!('serviceWorker' in navigator)) return;
  const line = document.getElementById('update');
  const controlled = navigator.serviceWorker.controller !== null;

  const announce = (worker) => {
    line.hidden = false;
    line.querySelector('button').onclick = () => worker.postMessage('activate');
  };
  // The new worker took over: the page reloads into the new build. A first worker, which takes
  // over a page already running this build, changes nothing.
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (controlled) location.reload();
  });

  // Registered once the page has loaded and the phone is idle: the worker's first install fetches
  // every file again, which must not compete with the page's own start.
  const idle = window.requestIdleCallback ?? ((f) => setTimeout(f, 200));
  const whenLoaded = document.readyState === 'complete'
    ? Promise.resolve()
    : new Promise((r) => window.addEventListener('load', r, { once: true }));
  whenLoaded
    .then(() => new Promise((r) => idle(r, { timeout: 3000 })))
    .then(() => navigator.serviceWorker.register(workerScript(), { updateViaCache: 'none' }))
    .then((registration) => {
      if (registration.waiting && controlled) announce(registration.waiting);
      registration.addEventListener('updatefound', () => {
        const worker = registration.installing;
        worker?.addEventListener('statechange', () => {
          if (worker.state === 'installed' && controlled) announce(worker);
        });
      });
    })
    .catch(() => {}); // offline use is a bonus
}
