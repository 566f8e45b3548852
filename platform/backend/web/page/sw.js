// Gobble's service worker: keeps every file of the game so it opens offline after the first
// visit, and on each visit asks the server for version.txt; when the build there differs from
// the one kept, it fetches the new files into a new cache and drops the old one, so the next
// start runs the new build.
'use strict';
const PREFIX = 'gobble-';

async function currentCache() {
  const names = (await caches.keys()).filter((n) => n.startsWith(PREFIX));
  return names.length ? names[names.length - 1] : null;
}

async function fetchFresh(path) {
  const response = await fetch(new Request(path, { cache: 'no-store' }));
  if (!response.ok) throw new Error(path + ': HTTP ' + response.status);
  return response;
}

let checking = null;
async function update() {
  const version = (await (await fetchFresh('version.txt')).text()).trim();
  const name = PREFIX + version;
  const kept = await currentCache();
  if (kept === name) return false;
  const files = (await (await fetchFresh('files.txt')).text()).split('\n').filter(Boolean);
  const cache = await caches.open(PREFIX + 'incoming');
  for (const file of files) await cache.put(file, await fetchFresh(file));
  // Complete: it becomes the kept copy under its version's name, and older ones go.
  const ready = await caches.open(name);
  for (const request of await cache.keys()) await ready.put(request, await cache.match(request));
  for (const old of await caches.keys())
    if (old.startsWith(PREFIX) && old !== name) await caches.delete(old);
  if (kept) {
    for (const client of await self.clients.matchAll())
      client.postMessage({ type: 'gobble-updated', version });
  }
  return true;
}
function checkForUpdate() {
  if (!checking) checking = update().catch(() => false).finally(() => { checking = null; });
  return checking;
}

self.addEventListener('install', (event) => {
  event.waitUntil(checkForUpdate().then(() => self.skipWaiting()));
});
self.addEventListener('activate', (event) => { event.waitUntil(self.clients.claim()); });

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  if (url.pathname.endsWith('/version.txt') || url.pathname.endsWith('/files.txt')) return;
  if (request.mode === 'navigate') event.waitUntil(checkForUpdate());
  event.respondWith((async () => {
    const name = await currentCache();
    if (name) {
      const cache = await caches.open(name);
      const path = url.pathname.endsWith('/') ? 'index.html' : url.pathname.split('/').pop();
      const hit = await cache.match(path);
      if (hit) return hit;
    }
    return fetch(request);
  })());
});
