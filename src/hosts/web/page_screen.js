// The page's half of the host table (src/hosts/web/web_host.cpp): the canvas the host draws on,
// sized by the room the page leaves for it and followed when the page or its pixel ratio
// changes, and what the page says once the program ends: "Program ended." with a button to
// start again, or the last console line of a failed start-up. The sizing and the sharp stretch
// are the host's, by the same rules as the desktop window's.

var PageScreen = (function () {
  "use strict";

  let restartAsked = false;
  let resized = false;
  let sizedForRatio = 1; // the pixel ratio the canvas has its pixels for
  let lastLine = "";
  let running = false; // the editor shows its screen on the canvas
  const presented = { image: null, context: null }; // the host's pixels as the canvas takes them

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

  // The page's controls that act on the editor, usable only while it runs.
  function enableEditorControls(enabled) {
    for (const control of document.querySelectorAll("[data-needs-editor]")) {
      control.disabled = !enabled;
    }
  }

  // Ends the program's wait for input, so that it takes what the page handed over.
  function wake() {
    if (Module.wakeFromWait) {
      Module.wakeFromWait();
    }
  }

  return {
    byId,
    screen,
    wake,

    isRunning() {
      return running;
    },

    noteLine(text) {
      lastLine = text;
    },

    calls: {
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
        enableEditorControls(true);
        byId("loading").hidden = true;
        showOnly("screen");
        screen().focus({ preventScroll: true });
      },

      close() {
        running = false;
        enableEditorControls(false);
      },

      // The room the page leaves for the canvas, in CSS pixels.
      roomWidth() {
        return Math.max(160, byId("stage").clientWidth);
      },

      // The room leaves what follows the canvas on the page (the tools, the help) in the window.
      roomHeight() {
        const stage = byId("stage").getBoundingClientRect();
        const end = document.querySelector("footer").getBoundingClientRect().bottom;
        const below = Math.ceil(end - stage.bottom) + 8;
        return Math.max(60, Math.floor(window.innerHeight - stage.top - window.scrollY - below));
      },

      // The canvas at that size on the page, with as many pixels as the display has there.
      sizeCanvas(cssWidth, cssHeight) {
        const canvas = screen();
        const ratio = window.devicePixelRatio || 1;
        sizedForRatio = ratio;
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

      takeResized() {
        const was = resized || (window.devicePixelRatio || 1) !== sizedForRatio;
        resized = false;
        return was;
      },

      // The host's pixels (bytes R, G, B, A, the canvas's size) shown in the rectangles given as
      // x, y, w, h. The image over the host's pixels is made again only when they moved or the
      // program's memory grew, for a present is due at each move of the pointer.
      present(heap, pixels, width, height, rects) {
        const shown = presented.image;
        if (!shown || shown.data.buffer !== heap.buffer || shown.data.byteOffset !== pixels ||
            shown.width !== width || shown.height !== height) {
          const data = new Uint8ClampedArray(heap.buffer, pixels, width * height * 4);
          presented.image = new ImageData(data, width, height);
          presented.context = screen().getContext("2d");
        }
        const context = presented.context;
        for (let i = 0; i + 3 < rects.length; i += 4) {
          context.putImageData(presented.image, 0, 0, rects[i], rects[i + 1], rects[i + 2],
                               rects[i + 3]);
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
    },

    listen() {
      const followSize = () => {
        resized = true;
        wake();
      };
      window.addEventListener("resize", followSize);
      // A change of the display's pixel ratio alone (another monitor, zoom) changes no size.
      const followPixelRatio = () => {
        window
          .matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
          .addEventListener("change", () => {
            followSize();
            followPixelRatio();
          }, { once: true });
      };
      followPixelRatio();
      const restart = byId("restart");
      if (restart) {
        restart.addEventListener("click", () => {
          restartAsked = true;
        });
      }
    },
  };
})();
