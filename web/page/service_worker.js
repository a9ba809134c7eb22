// The game's service worker (served as service-worker.js beside the page): keeps one version
// of the bundle in a cache of its own, so that a second visit starts from it, without the
// network, and offline. The build writes the version and the file list into BUNDLE.
//
// - Installing a version downloads all of its files first; a version whose files cannot all
//   be had is not installed, and the one in use stays.
// - A new version waits until every page of the old one is closed, so a running game never
//   mixes the two; the next launch is the new version's, and its activation drops the old
//   version's cache.
// - The page and the bundle's files come from the cache. The remote document is asked of the
//   network first (it is meant to change between versions) and the last copy serves offline.
//   Anything else (settings documents, uploads) goes to the network as if there were no worker.
"use strict";

const BUNDLE = { version: "unbuilt", files: [] };
const CACHE = "game-" + BUNDLE.version;
const PREFIX = "game-";
const NETWORK_FIRST = new Set(["remote_config.json"]);

// A file's name relative to the worker's folder, or null for anything outside it.
function nameOf(url) {
  const base = new URL("./", self.location.href);
  if (url.origin !== base.origin || !url.pathname.startsWith(base.pathname)) return null;
  return url.pathname.slice(base.pathname.length);
}

self.addEventListener("install", (event) => {
  // `reload`: past the browser's HTTP cache for the files it may hold stale copies of (the
  // versioned ones never change, so a cached copy of them is the file).
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(BUNDLE.files.map((f) =>
      new Request(f, { cache: /\.[0-9a-f]{10}\./.test(f) ? "default" : "reload" })))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE)
                                      .map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  let name = nameOf(url);
  if (name === null) return;
  // The page, whatever its query says (?autoplay=..., ?trace=1).
  if (request.mode === "navigate" && (name === "" || name === "index.html")) name = "index.html";
  else if (url.search) return;
  if (NETWORK_FIRST.has(name)) {
    event.respondWith(caches.open(CACHE).then((cache) => fetch(request).then((response) => {
      if (response.ok) cache.put(name, response.clone());
      return response;
    }, () => cache.match(name).then((hit) => hit || Response.error()))));
    return;
  }
  if (!BUNDLE.files.includes(name)) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(name))
                        .then((hit) => hit || fetch(request)));
});
