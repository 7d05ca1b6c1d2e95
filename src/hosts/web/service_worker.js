// Keeps the page's files, so that the page loads again without the network. The cache is named
// by a hash of one build's files: a new build fills a cache of its own and the old one goes. While
// the network answers it is asked first, so an update is never hidden behind the kept files.
const cacheName = "cursor-editor-@PAGE_VERSION@";
const pageFiles = [@PAGE_FILE_LIST@];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(cacheName)
      .then((cache) => cache.addAll(pageFiles))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names
            .filter((name) => name.startsWith("cursor-editor-") && name !== cacheName)
            .map((name) => caches.delete(name)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") {
    return;
  }
  event.respondWith(
    fetch(event.request).catch(() =>
      caches
        .open(cacheName)
        .then((cache) => cache.match(event.request, { ignoreSearch: true }))
        .then((kept) => kept || Response.error()),
    ),
  );
});
