// Lets the game start at once, with or without a network, after the first visit:
// the page's files are kept together in a cache of this build and always answered
// from it, so a server that is gone or that accepts and never answers costs the
// player nothing. A new build reaches the player on the next start: the browser
// checks this script on each visit, in the background; the build's stamp below
// makes a new build a new script, which fetches the new files into a cache of
// its own and only then replaces the old one, so a start never mixes two builds.
// The leaderboard's replies are never kept. Files the page fetches only in some
// starts (the demo's pictures) are kept once fetched, and asked of the network
// with a deadline, so that a hanging server does not hold such a start either.
// The staging of the page's folder (tools/finish-site) writes these three lines.
const BUILD = 'unstaged';
const PAGE_FILES = ['./', 'index.html'];
const ON_DEMAND_FILES = [];

// How long an on-demand file's network answer may take to begin.
const ON_DEMAND_DEADLINE_MS = 5000;

const PREFIX = 'tepora-page-';
const CACHE = PREFIX + BUILD;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // All or nothing: a build that cannot be fetched whole leaves the last one in place.
    // The server has every file revalidated, so the page's own fetches of this visit
    // are reused (a 304 each) rather than fetched twice.
    await cache.addAll(PAGE_FILES);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    // Older builds' caches, also the one cache of the builds before stamps.
    for (const name of await caches.keys()) {
      if ((name.startsWith(PREFIX) || name === 'tepora-page') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin || url.pathname.includes('/lb/')) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(event.request, { ignoreSearch: true });
    if (kept) return kept;
    if (onDemand(url)) return fetchAndKeep(cache, event.request);
    // Not one of the page's files: the network, with nothing kept.
    return fetch(event.request);
  })());
});

function onDemand(url) {
  return ON_DEMAND_FILES.some((f) => new URL(f, self.registration.scope).pathname === url.pathname);
}

// The network's answer, kept when whole; a network error when it does not begin in time.
async function fetchAndKeep(cache, request) {
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), ON_DEMAND_DEADLINE_MS);
  try {
    const reply = await fetch(request, { signal: abort.signal });
    clearTimeout(timer);
    if (reply.ok) cache.put(request, reply.clone()).catch(() => {});
    return reply;
  } finally {
    clearTimeout(timer);
  }
}
