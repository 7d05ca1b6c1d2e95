// The page side of the web host, placed in front of the compiled program: it puts the pixels the
// host draws on the canvas, tells the host how much room the page leaves for it, says how the
// program ended, offers the files Save writes as downloads, keeps the last console line for a
// failed start-up, hands over the file the user opens with "Open…" or drops on the canvas, and
// says in one sentence why the editor could not start when its program cannot be loaded. While
// the editor runs, a press anywhere but on the page's own controls leaves the keyboard with the
// canvas. The host in src/hosts/web/web_host.cpp calls it; the sizing and the sharp stretch are
// the host's, by the same rules as the desktop window's, and what becomes of an opened file is
// the program's.

var WebPage = (function () {
  "use strict";

  let restartAsked = false;
  let resized = false;
  let lastLine = "";
  let running = false; // the editor shows its screen on the canvas
  let readLimit = 0;
  let handed = null; // the file opened on the page that the program has not taken: name, bytes
  const programFile =
    document.currentScript && document.currentScript.src
      ? document.currentScript.src.replace(/\.js([?#].*)?$/, ".wasm")
      : "cursor-editor.wasm";

  function byId(id) {
    return document.getElementById(id);
  }

  function screen() {
    return byId("screen");
  }

  function showOnly(id) {
    for (const part of ["screen", "ended", "failure"]) {
      const element = byId(part);
      if (element) {
        element.hidden = part !== id;
      }
    }
  }

  function wake() {
    if (Module.wakeFromWait) {
      Module.wakeFromWait();
    }
  }

  function isPageControl(element) {
    const controls = "button, input, select, textarea, a, label";
    return !!(element && element.closest && element.closest(controls));
  }

  async function handOver(file) {
    if (!file) {
      return;
    }
    try {
      const bytes = new Uint8Array(await file.slice(0, readLimit).arrayBuffer());
      handed = { name: file.name, bytes };
      wake();
    } catch (error) {
      WebPage.showOpenMessage(`${file.name}: ${error.message}`);
    }
  }

  function couldNotStart(reason) {
    const text = String(reason);
    const sentence = `The editor could not start: ${text}${/[.!?]$/.test(text) ? "" : "."}`;
    console.warn(sentence);
    const failure = byId("failure");
    failure.textContent = sentence;
    showOnly("failure");
    byId("tools").hidden = true;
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
          return response.arrayBuffer();
        },
        (error) => {
          throw `${name} could not be loaded (${error.message})`;
        },
      )
      .then((bytes) => WebAssembly.instantiate(bytes, imports))
      .then((result) => receive(result.instance, result.module), couldNotStart);
    return {};
  }

  return {
    canShowGraphics() {
      const canvas = screen();
      return !!(canvas && canvas.getContext && canvas.getContext("2d"));
    },

    // Only a page that reports no pointing device at all has none.
    hasPointingDevice() {
      if (typeof window.matchMedia !== "function") {
        return true;
      }
      return !window.matchMedia("(any-pointer: none)").matches;
    },

    open() {
      running = true;
      showOnly("screen");
      screen().focus();
    },

    close() {
      running = false;
    },

    // The room the page leaves for the canvas, in CSS pixels.
    roomWidth() {
      return Math.max(160, byId("stage").clientWidth);
    },

    roomHeight() {
      const top = byId("stage").getBoundingClientRect().top;
      return Math.max(120, Math.floor(window.innerHeight - top - 64));
    },

    // The canvas at that size on the page, with as many pixels as the display has there.
    sizeCanvas(cssWidth, cssHeight) {
      const canvas = screen();
      const ratio = window.devicePixelRatio || 1;
      canvas.style.width = cssWidth + "px";
      canvas.style.height = cssHeight + "px";
      canvas.width = Math.max(1, Math.round(cssWidth * ratio));
      canvas.height = Math.max(1, Math.round(cssHeight * ratio));
    },

    canvasWidth() {
      return screen().width;
    },

    canvasHeight() {
      return screen().height;
    },

    canvasRect() {
      return screen().getBoundingClientRect();
    },

    takeResized() {
      const was = resized;
      resized = false;
      return was;
    },

    // The host's pixels (bytes R, G, B, A, the canvas's size) shown in the rectangles given as
    // x, y, w, h.
    present(heap, pixels, width, height, rects) {
      const data = new Uint8ClampedArray(heap.buffer, pixels, width * height * 4);
      const image = new ImageData(data, width, height);
      const context = screen().getContext("2d");
      for (let i = 0; i + 3 < rects.length; i += 4) {
        context.putImageData(image, 0, 0, rects[i], rects[i + 1], rects[i + 2], rects[i + 3]);
      }
    },

    focusScreen() {
      const canvas = screen();
      if (canvas && document.activeElement !== canvas) {
        canvas.focus();
      }
    },

    showEnded() {
      restartAsked = false;
      byId("ended").hidden = false;
      byId("restart").focus();
    },

    showFailure() {
      const failure = byId("failure");
      failure.textContent = lastLine;
      showOnly("failure");
    },

    takeRestart() {
      const asked = restartAsked;
      restartAsked = false;
      return asked;
    },

    noteLine(text) {
      lastLine = text;
    },

    download(name, bytes) {
      const blob = new Blob([bytes], { type: "application/octet-stream" });
      const url = URL.createObjectURL(blob);
      const link = document.createElement("a");
      link.href = url;
      link.download = name;
      link.style.display = "none";
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 10000);
    },

    setReadLimit(bytes) {
      readLimit = bytes;
    },

    handedFile() {
      return handed;
    },

    takeHandedFile() {
      const file = handed;
      handed = null;
      return file;
    },

    // The program's word on the file opened last, in place of the note; an empty line clears it.
    showOpenMessage(line) {
      const message = byId("open-message");
      message.textContent = line;
      message.hidden = line === "";
      document.querySelector("#tools .note").hidden = line !== "";
    },

    loadProgram,

    // The runtime aborts at once where the browser has no WebAssembly at all.
    abort() {
      if (typeof WebAssembly !== "object") {
        couldNotStart("this browser does not run WebAssembly");
      }
    },

    install() {
      window.addEventListener("resize", () => {
        resized = true;
        wake();
      });
      const canvas = screen();
      if (canvas) {
        canvas.addEventListener("contextmenu", (event) => event.preventDefault());
        canvas.addEventListener("dragover", (event) => {
          event.preventDefault();
          event.dataTransfer.dropEffect = "copy";
        });
        canvas.addEventListener("drop", (event) => {
          event.preventDefault();
          handOver(event.dataTransfer.files[0]);
        });
      }
      // A file dropped beside the canvas would make the browser leave the page, and the shape.
      window.addEventListener("dragover", (event) => event.preventDefault());
      window.addEventListener("drop", (event) => event.preventDefault());
      document.addEventListener(
        "mousedown",
        (event) => {
          if (running && !isPageControl(event.target)) {
            event.preventDefault();
            WebPage.focusScreen();
          }
        },
        true,
      );
      const restart = byId("restart");
      if (restart) {
        restart.addEventListener("click", () => {
          restartAsked = true;
        });
      }
      const chooser = byId("open-file");
      byId("open").addEventListener("click", () => {
        chooser.value = "";
        chooser.click();
        if (running) {
          WebPage.focusScreen();
        }
      });
      chooser.addEventListener("change", () => handOver(chooser.files[0]));
      // Undo and Redo, for touch users: Ctrl+Z and Ctrl+Y, as if typed on the canvas.
      const shortcuts = { undo: "z", redo: "y" };
      Object.keys(shortcuts).forEach((id) => {
        const letter = shortcuts[id];
        byId(id).addEventListener("click", () => {
          const canvas = screen();
          if (!running || !canvas) {
            return;
          }
          const code = `Key${letter.toUpperCase()}`;
          canvas.dispatchEvent(new KeyboardEvent("keydown", { key: letter, code, ctrlKey: true }));
          canvas.dispatchEvent(new KeyboardEvent("keyup", { key: "Control", code: "ControlLeft" }));
          WebPage.focusScreen();
        });
      });
    },
  };
})();

Module["print"] = function (text) {
  console.log(text);
  WebPage.noteLine(text);
};
Module["printErr"] = function (text) {
  console.warn(text);
};
Module["instantiateWasm"] = WebPage.loadProgram;
Module["onAbort"] = function () {
  WebPage.abort();
};
Module["preRun"] = [
  function () {
    WebPage.install();
  },
];
