// The service worker: the page's files in one cache named after the build, so the page loads
// and computes with no network after its first visit. A new build brings a new name; its
// worker caches the new files and then waits while a page of the old build is open, which says
// that a new version is ready: it takes over when the user asks for it there, or at the next
// launch, and deletes its own older caches (other caches of the same origin are not the
// calculator's to delete). The page registers it with updateViaCache 'none', so each launch
// asks the server for sw.js itself.
const CACHE = 'dralvo-calc-@DRALVO_CACHE_VERSION@';
// Every file the page loads. The install icons and screenshots are only fetched when the
// browser installs the app; they join the cache then, through the fetch handler below.
const FILES = [@DRALVO_SITE_FILES@];

self.addEventListener('install', (event) => {
  // Each file revalidated with the server: unchanged files come from the browser's own cache
  // (the first visit has just loaded them), and a new build never caches a stale one.
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' }))))
      // The first worker has no page of an older build to wait for.
      .then(() => (self.registration.active ? undefined : self.skipWaiting())),
  );
});

// The page's "apply now".
self.addEventListener('message', (event) => {
  if (event.data === 'activate') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('dralvo-calc-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

// From the cache first; what it lacks comes from the network and is kept.
self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then(
        (hit) =>
          hit ||
          fetch(request).then((response) => {
            if (response.ok) cache.put(request, response.clone());
            return response;
          }),
      ),
    ),
  );
});
