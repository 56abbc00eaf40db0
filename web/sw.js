// The page's offline cache: after one visit the game starts without a network. Each build
// has its own cache (the version is stamped in at build time); a new build's worker fills
// its cache, takes over and removes the old ones.
"use strict";
const VERSION = "@MW_BUILD_VERSION@";
const CACHE = "marlowind-" + VERSION;
const FILES = ["./", "index.html", "page.js", "marlowind.js", "marlowind.worker.js", "marlowind.wasm",
               "marlowind.data", "manifest.webmanifest", "icons/icon-192.png", "icons/icon-512.png"];

self.addEventListener("install", (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (e) => {
  e.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith("marlowind-") && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// Cache first for the build's own files (they change only with the version); the kept
// responses carry the server's isolation headers, which the threads need offline too.
self.addEventListener("fetch", (e) => {
  if (e.request.method !== "GET" || new URL(e.request.url).origin !== location.origin) return;
  e.respondWith(caches.open(CACHE).then((c) =>
    c.match(e.request, { ignoreSearch: true }).then((hit) => hit || fetch(e.request))));
});
