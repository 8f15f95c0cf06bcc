// Keeps the whole app in the browser's cache, so that after the first visit it starts with
// no network at all. Each build has a version and a cache of its own; a file is kept only
// when its bytes have the hash the build wrote for it, so a file cut short in transit (or
// a deploy caught half-copied) is never kept, and the version is not installed until the
// next try. The page asks for its files with its version (`?v=`): a page of a newer build
// than this worker gets them from the network, so the launch after a deploy runs it.
const VERSION = "@VERSION@";
const CACHE = "matchdial-" + VERSION;
// [path, sha-256 in hex, the address the page fetches it at, fetched only on need]
const FILES = @FILES@;
const LATE = new Map(FILES.filter((f) => f[3]).map(([path, hash]) => [path, hash]));

async function sha256(buffer) {
  const digest = await crypto.subtle.digest("SHA-256", buffer);
  return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, "0")).join("");
}

// The file as the server has it now: a revalidation, so what the page has just fetched
// comes from the browser's HTTP cache instead of over the network again.
async function fetchChecked(path, hash, address) {
  const response = await fetch(new Request(address, { cache: "no-cache" }));
  if (!response.ok) throw new Error(`${path}: HTTP ${response.status}`);
  const bytes = await response.arrayBuffer();
  const got = await sha256(bytes);
  if (got !== hash) throw new Error(`${path}: ${bytes.byteLength} bytes that are not the build's (sha-256 ${got})`);
  const headers = { "Content-Type": response.headers.get("Content-Type") || "application/octet-stream" };
  return new Response(bytes, { status: 200, headers });
}

// The fallback faces are checked against the hashes of their manifest, itself checked.
const FALLBACK = "fallback/";
async function fallbackHash(cache, path) {
  const listing = FALLBACK + "manifest.json";
  let manifest = await cache.match(listing);
  if (!manifest) {
    manifest = await fetchChecked(listing, LATE.get(listing), `${listing}?v=${VERSION}`);
    await cache.put(listing, manifest.clone());
  }
  for (const pieces of Object.values((await manifest.json()).faces))
    for (const [file, , , hash] of pieces) if (FALLBACK + file === path) return hash;
  return null;
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    // Every file checked before any is kept: a version is cached whole or not at all.
    const first = FILES.filter((f) => !f[3]);
    const checked = await Promise.all(first.map(([path, hash, address]) => fetchChecked(path, hash, address).then((r) => [path, r])));
    const cache = await caches.open(CACHE);
    await Promise.all(checked.map(([path, r]) => cache.put(path, r)));
    await self.skipWaiting();
  })().catch(async (e) => {
    await caches.delete(CACHE);
    throw e;
  }));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("matchdial-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

const scope = new URL(self.registration.scope);
function pathOf(url) {
  const p = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  return p === "" ? "index.html" : p;
}

// A launch asks the network for the page first (a new build is found at once), and takes
// this version's copy when the network cannot answer. The page's files come from the copy
// of the version that asks for them, and from the network for any other.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  const path = url.origin === scope.origin ? pathOf(url) : null;
  if (path === null) return;
  if (request.mode === "navigate") {
    event.respondWith(fetch(request).then((r) => (r.ok ? r : Promise.reject(new Error(`HTTP ${r.status}`))))
      .catch(() => caches.open(CACHE).then((c) => c.match("index.html")).then((hit) => hit || Response.error())));
    return;
  }
  const asked = url.searchParams.get("v");
  if (asked !== null && asked !== VERSION) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const hit = await cache.match(path);
    if (hit) return hit;
    const hash = LATE.has(path) ? LATE.get(path) : path.startsWith(FALLBACK) ? await fallbackHash(cache, path) : null;
    if (!hash) return fetch(request);
    // A file fetched on need is kept once it proves whole.
    const checked = await fetchChecked(path, hash, request.url);
    await cache.put(path, checked.clone());
    return checked;
  }));
});
