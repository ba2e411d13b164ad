// Lets the game start without a network after the first visit: every file of
// the page is fetched from the network when it can be (so a new build is
// picked up at once) and kept; without a network the kept copy answers.
// The leaderboard's replies are never kept.
const CACHE = 'tepora-page';
const PAGE_FILES = [
  './', 'index.html', 'loader.js', 'wasi.js', 'storage.js', 'audio.js', 'input.js', 'net.js',
  'tepora.webmanifest', 'tepora-page.wasm', 'assets/tepora.pack', 'icons/icon-256.png', 'icons/icon-512.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // A file missing from this build (the pack, the icons) does not stop the others.
    await Promise.all(PAGE_FILES.map((f) => cache.add(f).catch(() => {})));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin || url.pathname.includes('/lb/')) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    try {
      const reply = await fetch(event.request);
      if (reply.ok) await cache.put(event.request, reply.clone());
      return reply;
    } catch (e) {
      const kept = await cache.match(event.request, { ignoreSearch: true });
      if (kept) return kept;
      throw e;
    }
  })());
});
