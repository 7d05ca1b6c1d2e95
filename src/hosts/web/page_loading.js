// Loading the program: its code fetched with the bytes received shown as they arrive, and in one
// sentence why the editor could not start when it cannot be loaded; and the page's files kept
// for a reload without the network.

var PageLoading = (function () {
  "use strict";

  const programFile =
    document.currentScript && document.currentScript.src
      ? document.currentScript.src.replace(/\.js([?#].*)?$/, ".wasm")
      : "cursor-editor.wasm";

  // The page's files kept for a reload without the network, once the program's code is loaded,
  // so that the service worker finds it in the browser's cache rather than loading it again; where
  // the browser refuses, the page simply needs the network each time.
  function keepPageFiles() {
    if (navigator.serviceWorker) {
      navigator.serviceWorker.register("service-worker.js").catch(() => {});
    }
  }

  function showLoaded(received, total) {
    const bar = PageScreen.byId("load-progress");
    if (total > 0) {
      bar.max = total;
      bar.value = received;
    }
    const kb = (bytes) => Math.round(bytes / 1024);
    PageScreen.byId("load-bytes").textContent =
      total > 0 ? `${kb(received)} of ${kb(total)} KB` : `${kb(received)} KB`;
  }

  // The response's bytes, the progress shown as they arrive.
  async function receiveProgram(response) {
    const total = Number(response.headers.get("Content-Length")) || 0;
    if (!response.body || !response.body.getReader) {
      return response.arrayBuffer();
    }
    const reader = response.body.getReader();
    const parts = [];
    let received = 0;
    showLoaded(0, total);
    for (;;) {
      const { done, value } = await reader.read();
      if (done) {
        break;
      }
      parts.push(value);
      received += value.length;
      showLoaded(received, total);
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes;
  }

  // The page's own sentence (index.html), so that it says the same before this script runs.
  function couldNotStart(reason) {
    showStartFailure(reason);
  }

  // The program's code, loaded here rather than by the runtime so that a failure says why.
  function loadProgram(imports, receive) {
    const name = decodeURIComponent(programFile.replace(/^.*\//, ""));
    fetch(programFile, { credentials: "same-origin" })
      .then(
        (response) => {
          if (!response.ok) {
            const status = `${response.status} ${response.statusText}`.trim();
            throw `${name} could not be loaded (HTTP ${status})`;
          }
          return receiveProgram(response);
        },
        (error) => {
          throw `${name} could not be loaded (${error.message})`;
        },
      )
      .then((bytes) => {
        keepPageFiles();
        return WebAssembly.instantiate(bytes, imports);
      })
      .then((result) => receive(result.instance, result.module), couldNotStart);
    return {};
  }

  return { loadProgram };
})();
