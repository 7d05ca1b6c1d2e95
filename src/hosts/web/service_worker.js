// Keeps the page's files, so that the page loads again without the network. The cache is named
// by a hash of one build's files and holds exactly that build: each file is taken only when its
// bytes are this build's, so a server part-way through a deployment fails the install and the
// build before stays. A file the page has just loaded is taken from the browser's HTTP cache, so
// a first visit loads nothing twice; any other is fetched past that cache, which may keep an
// earlier build under the same dates. While the network answers it is asked first, past the HTTP
// cache too, so an update is never hidden behind kept files; a network that does not answer
// within a few seconds gets the kept build.
const cacheName = "cursor-editor-@PAGE_VERSION@";
// Each file's address and the SHA-256 of its bytes.
const pageFiles = [@PAGE_FILE_LIST@];
const NetworkWaitMs = 3000;

async function hashOf(response) {
  const digest = await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer());
  return Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, "0")).join("");
}

// The file's response when its bytes are this build's.
async function fileOfThisBuild(url, hash) {
  const options = [
    { cache: "only-if-cached", mode: "same-origin" },
    { cache: "reload" },
  ];
  for (const option of options) {
    const response = await fetch(url, option).catch(() => null);
    if (response && response.ok && (await hashOf(response)) === hash) {
      return response;
    }
  }
  throw new Error(`${url} is not this build's`);
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    Promise.all(pageFiles.map(([url, hash]) => fileOfThisBuild(url, hash)))
      .then(async (responses) => {
        const cache = await caches.open(cacheName);
        await Promise.all(responses.map((response, i) => cache.put(pageFiles[i][0], response)));
      })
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

function keptFile(request) {
  return caches
    .open(cacheName)
    .then((cache) => cache.match(request, { ignoreSearch: true }));
}

// Until then the network is taken as silent: it let a request wait NetworkWaitMs unanswered, so
// the page's other files come from the cache at once rather than each after such a wait.
let networkSilentUntil = 0;
const SilenceMs = 30000;

// The network's answer; the kept file when the network fails, or when it has not answered within
// NetworkWaitMs.
async function networkFirst(request) {
  const kept = await keptFile(request);
  if (kept && Date.now() < networkSilentUntil) {
    return kept;
  }
  return new Promise((resolve) => {
    const timer = kept
      ? setTimeout(() => {
          networkSilentUntil = Date.now() + SilenceMs;
          resolve(kept);
        }, NetworkWaitMs)
      : 0;
    fetch(request.url, { cache: "no-store", credentials: "same-origin" }).then(
      (response) => {
        clearTimeout(timer);
        networkSilentUntil = 0;
        resolve(response);
      },
      () => {
        clearTimeout(timer);
        resolve(kept || Response.error());
      },
    );
  });
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(networkFirst(request));
});
