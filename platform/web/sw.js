// The game's service worker: it keeps one build of the game for play
// without a network. Its install keeps the page, the runtime and the packs'
// index of its build (every file checked against the build's hashes, so a
// server that has moved on to a newer build fails the install rather than
// mixing the two); the page keeps the packs and their index in the same
// cache as they arrive, and reads them from there itself. Every file but the page is asked for with the build in its URL
// (?v=BUILD), so a file of one build never answers for another.
//
// A new build's worker waits while a page of the old one is open and takes
// over at the game's next start, removing the old build's cache then.
const BUILD = '@SHAADI_BUILD@';
const CACHE = 'shaadi-' + BUILD;
const PREFIX = 'shaadi-';
const PAGE = 'shaadi.html';
// [path, sha256] of each file kept at the install (the page's own is its
// build id inside it).
const SHELL = @SHAADI_SHELL@;

const versioned = (path) => (path === PAGE ? path : path + '?v=' + BUILD);

async function hex(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

async function keepShell() {
  const cache = await caches.open(CACHE);
  for (const entry of SHELL) {
    const url = versioned(entry[0]);
    if (await cache.match(url)) continue;
    const response = await fetch(url, { cache: 'no-cache' });
    if (!response.ok) throw new Error(url + ' answered ' + response.status);
    const body = await response.clone().arrayBuffer();
    const same = entry[0] === PAGE ? new TextDecoder().decode(body).includes(BUILD)
                                   : (await hex(body)) === entry[1];
    if (!same) throw new Error(url + ' is not of the build ' + BUILD);
    await cache.put(url, response);
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(keepShell());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

async function answer(request) {
  if (request.mode === 'navigate') {
    const cache = await caches.open(CACHE);
    const page = await cache.match(PAGE);
    if (page) return page;
    return fetch(request);
  }
  const kept = await caches.match(request);
  if (kept) return kept;
  // What the browser asks for by the manifest's plain URLs (its icons) is
  // this build's copy.
  const name = new URL(request.url).pathname.substring(new URL(self.registration.scope).pathname.length);
  if (SHELL.some((entry) => entry[0] === name)) {
    const own = await (await caches.open(CACHE)).match(versioned(name));
    if (own) return own;
  }
  return fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const path = new URL(request.url).pathname;
  const scope = new URL(self.registration.scope).pathname;
  // The page's navigations: its own page and the scope's folder.
  if (request.mode === 'navigate' && path !== scope + PAGE && path !== scope) return;
  // The packs and their index the page keeps and reads itself (its
  // streamer's own cache), so their downloads are the page's own.
  if (path === scope + 'packs.json' || path.startsWith(scope + 'packs/')) return;
  event.respondWith(answer(request));
});
