// Gobble's service worker: keeps every file of the game so it opens offline after the first
// visit, and on each visit asks the server for version.txt; when the build there differs from
// the one kept, it fetches the new files into a new cache and drops the old one.
//
// A page opening waits (a few seconds at most) for that check, so a reload after a new build
// was published opens the new build at once; and every file a page loads comes from the build
// its index.html came from, never a mix of two builds.
'use strict';
const PREFIX = 'gobble-';
const INCOMING = PREFIX + 'incoming';
// The file written last into a kept build: a cache without it is not complete.
const COMPLETE = 'version.txt';
// How long a page opening waits for the version check before it opens the kept build.
const CHECK_WAIT_MS = 4000;
// A page that has not said it loaded keeps its build this long at least.
const LOADING_KEEP_MS = 60000;

// The build each loading page opened with (client id -> {name, since}); a page says when it
// has everything (a 'gobble-loaded' message) and its build may then go.
const loading = new Map();

async function currentCache() {
  const names = (await caches.keys()).filter((n) => n.startsWith(PREFIX) && n !== INCOMING);
  // Newest first (caches are listed in the order they were made).
  for (let i = names.length - 1; i >= 0; --i) {
    if (await (await caches.open(names[i])).match(COMPLETE)) return names[i];
  }
  return null;
}

async function fetchFresh(path) {
  const response = await fetch(new Request(path, { cache: 'no-store' }));
  if (!response.ok) throw new Error(path + ': HTTP ' + response.status);
  return response;
}

// Drops every kept build but the current one and those a page is still loading from.
async function dropUnused() {
  const current = await currentCache();
  const live = new Set((await self.clients.matchAll({ includeUncontrolled: true })).map((c) => c.id));
  const now = Date.now();
  const inUse = new Set([current]);
  for (const [id, entry] of loading) {
    if (live.has(id) || now - entry.since < LOADING_KEEP_MS) inUse.add(entry.name);
    else loading.delete(id);
  }
  for (const name of await caches.keys()) {
    if (name.startsWith(PREFIX) && name !== INCOMING && !inUse.has(name)) await caches.delete(name);
  }
}

let checking = null;
async function update() {
  const text = await (await fetchFresh('version.txt')).text();
  const name = PREFIX + text.trim();
  const kept = await currentCache();
  if (kept === name) return false;
  const files = (await (await fetchFresh('files.txt')).text()).split('\n').filter(Boolean);
  await caches.delete(INCOMING);
  const incoming = await caches.open(INCOMING);
  for (const file of files) await incoming.put(file, await fetchFresh(file));
  // Complete: copied under its version's name, the version file last.
  await caches.delete(name);
  const ready = await caches.open(name);
  for (const request of await incoming.keys()) await ready.put(request, await incoming.match(request));
  await ready.put(COMPLETE, new Response(text, { headers: { 'Content-Type': 'text/plain' } }));
  await caches.delete(INCOMING);
  await dropUnused();
  if (kept) {
    for (const client of await self.clients.matchAll())
      client.postMessage({ type: 'gobble-updated', version: text.trim() });
  }
  return true;
}
function checkForUpdate() {
  if (!checking) checking = update().catch(() => false).finally(() => { checking = null; });
  return checking;
}

async function fromBuild(name, file, request) {
  if (name) {
    const hit = await (await caches.open(name)).match(file);
    if (hit) return hit;
  }
  return fetch(request);
}

async function openPage(event, file) {
  const check = checkForUpdate();
  event.waitUntil(check);
  await Promise.race([check, new Promise((resolve) => setTimeout(resolve, CHECK_WAIT_MS))]);
  const name = await currentCache();
  if (name && event.resultingClientId) loading.set(event.resultingClientId, { name, since: Date.now() });
  return fromBuild(name, file, event.request);
}

self.addEventListener('install', (event) => {
  event.waitUntil(checkForUpdate().then(() => self.skipWaiting()));
});
self.addEventListener('activate', (event) => { event.waitUntil(self.clients.claim()); });

self.addEventListener('message', (event) => {
  if (!event.data || event.data.type !== 'gobble-loaded' || !event.source) return;
  loading.delete(event.source.id);
  event.waitUntil(dropUnused());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  const file = url.pathname.endsWith('/') ? 'index.html' : url.pathname.split('/').pop();
  if (file === 'version.txt' || file === 'files.txt' || file === 'sw.js') return;
  if (request.mode === 'navigate') {
    event.respondWith(openPage(event, file));
    return;
  }
  event.respondWith((async () => {
    const entry = loading.get(event.clientId);
    return fromBuild(entry ? entry.name : await currentCache(), file, request);
  })());
});
