// Keeps the page for play with any network or none. `build` (written above by the build) names
// this build's files and a version of their contents. A start is served from the cache of the
// build installed, never waiting on the network; a newer build is fetched whole in the
// background (its worker installs only once every file is cached) and is used from the next
// start, when no page of the older one is open any more.
const cacheName = `numberplace-${build.version}`;

self.addEventListener('install', event => {
  event.waitUntil(caches.open(cacheName).then(cache =>
    cache.addAll(build.files.map(name => new Request(name, {cache: 'no-cache'})))));
});

self.addEventListener('activate', event => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('numberplace') && name !== cacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const kept = await cache.match(request, {ignoreSearch: true});
    return kept || fetch(request);
  })());
});
