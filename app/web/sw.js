// Keeps the page's files so the game starts offline after one visit. A new build installs beside
// the one in use and takes over only once every tab of the old one has closed: at the next start,
// never in the middle of a game.
"use strict";
const CACHE = "tessellane-@CACHE_VERSION@";
const FILES = ["@FILES@"];

self.addEventListener("install", event => {
  // no-cache: revalidated against the server, so an unchanged file costs no download.
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES.map(f => new Request(f, { cache: "no-cache" })))));
});

self.addEventListener("activate", event => {
  event.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(k => k.startsWith("tessellane-") && k !== CACHE).map(k => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", event => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  const url = new URL(request.url);
  // The page itself, under any query (?open=...) or as the folder's index.
  const page = request.mode === "navigate" && (url.pathname.endsWith("/") || url.pathname.endsWith("/tessellane.html"));
  event.respondWith(caches.open(CACHE).then(cache =>
    cache.match(page ? "tessellane.html" : request, { ignoreSearch: page }).then(hit => hit || fetch(request))));
});
