// The page side of the web host, placed in front of the compiled program: it puts the pixels the
// host draws on the canvas, shows the driver's pointer as the browser's own over the canvas, tells
// the host how much room the page leaves for it, says how the program ended, offers the files
// Save writes and those made for "Download as" as downloads, keeps the last console line for a
// failed start-up, hands over the file the user opens with "Open…" or drops on the canvas, and
// says in one sentence why the editor could not start when its program cannot be loaded, showing
// the bytes received while it loads. It hands over the pointer events of mouse, touch and pen (a
// long touch or pen press is the right button), offers the on-screen keyboard while the program
// reads typed text after a touch or pen press, and asks before the page is left with work that
// nothing kept. While the editor runs, a click anywhere but on the page's own controls or on
// text being selected leaves the keyboard with the editor; Tab leaves the canvas. The host in
// src/hosts/web/web_host.cpp calls it; the sizing and the sharp stretch are the host's, by the
// same rules as the desktop window's, and what becomes of an opened file is the program's.

var WebPage = (function () {
  "use strict";

  let restartAsked = false;
  let resized = false;
  let sizedForRatio = 1; // the pixel ratio the canvas has its pixels for
  let lastLine = "";
  let running = false; // the editor shows its screen on the canvas
  let readLimit = 0;
  let handed = null; // the file opened on the page that the program has not taken: name, bytes
  let readsText = false; // the program reads typed text
  let pressedWith = "mouse"; // the kind of pointer of the last press on the canvas
  let touchPress = null; // a touch or pen press not handed over yet: where, its timer, its button
  let touchButton = -1; // the DOM button a touch or pen press became
  let downloadFormat = ""; // the format last picked under "Download as", as --export names it
  let pressedButton = ""; // the id of the page's button the program was told of last
  const presented = { image: null, context: null }; // the host's pixels as the canvas takes them
  const LongPressMs = 500;
  const LongPressSlop = 8; // CSS pixels a finger may wander and still hold still
  const programFile =
    document.currentScript && document.currentScript.src
      ? document.currentScript.src.replace(/\.js([?#].*)?$/, ".wasm")
      : "cursor-editor.wasm";

  // The page's files kept for a reload without the network; where the browser refuses, the page
  // simply needs the network each time.
  if (navigator.serviceWorker) {
    navigator.serviceWorker.register("service-worker.js").catch(() => {});
  }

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

  // The element that takes the editor's keys: the canvas, or while the program reads typed text
  // after a touch or pen press, the field that brings up the on-screen keyboard.
  function keyTarget() {
    return readsText && pressedWith !== "mouse" ? byId("keys") : screen();
  }

  function handPlace(event) {
    const r = screen().getBoundingClientRect();
    Module._WebPointerAt(event.clientX - r.left, event.clientY - r.top, r.width, r.height);
  }

  function press(event, domButton) {
    handPlace(event);
    Module._WebButton(domButton, 1);
  }

  // A touch or pen press is handed over as the left button once it moves or ends, and as the
  // right one when it is held still for a while.
  function holdTouchPress(event) {
    const place = {
      clientX: event.clientX,
      clientY: event.clientY,
      pointerId: event.pointerId,
      moves: [], // the places it passed while it still held still
    };
    place.timer = setTimeout(() => {
      touchPress = null;
      touchButton = 2;
      press(place, 2);
    }, LongPressMs);
    touchPress = place;
  }

  function releaseTouchPress(asLeft) {
    clearTimeout(touchPress.timer);
    if (asLeft) {
      touchButton = 0;
      press(touchPress, 0);
      touchPress.moves.forEach(handPlace);
    }
    touchPress = null;
  }

  function onPointerDown(event) {
    pressedWith = event.pointerType || "mouse";
    WebPage.focusScreen();
    if (pressedWith === "mouse" || event.button !== 0) {
      press(event, event.button);
      return;
    }
    if (touchPress) {
      releaseTouchPress(false);
    }
    holdTouchPress(event);
  }

  // The bit of event.buttons for each DOM button.
  const buttonBits = [1, 4, 2];

  function onPointerMove(event) {
    if (touchPress && event.pointerId === touchPress.pointerId) {
      const moved = Math.hypot(event.clientX - touchPress.clientX, event.clientY - touchPress.clientY);
      if (moved < LongPressSlop) {
        touchPress.moves.push({ clientX: event.clientX, clientY: event.clientY });
        return;
      }
      releaseTouchPress(true);
    }
    handPlace(event);
    // Another mouse button pressed or released while one is held comes as a move.
    if (event.button >= 0 && event.button < buttonBits.length) {
      Module._WebButton(event.button, (event.buttons & buttonBits[event.button]) !== 0 ? 1 : 0);
    }
  }

  function onPointerUp(event) {
    let button = event.button;
    if (event.pointerType !== "mouse") {
      if (touchPress && event.pointerId === touchPress.pointerId) {
        releaseTouchPress(true);
      }
      button = touchButton;
      touchButton = -1;
    }
    handPlace(event);
    Module._WebButton(button, 0);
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

  function showLoaded(received, total) {
    const bar = byId("load-progress");
    if (total > 0) {
      bar.max = total;
      bar.value = received;
    }
    const kb = (bytes) => Math.round(bytes / 1024);
    byId("load-bytes").textContent =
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

  // "Download as": the program makes the picked format's files of the shape on the grid while the
  // editor runs; the choice then shows its prompt again and the keys go back to the editor.
  function installDownloadAs() {
    const choice = byId("download-as");
    choice.addEventListener("change", () => {
      downloadFormat = choice.value;
      choice.selectedIndex = 0;
      if (running && downloadFormat !== "") {
        Module._WebDownloadAs();
        WebPage.focusScreen();
      }
    });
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
      byId("loading").hidden = true;
      showOnly("screen");
      screen().focus();
    },

    pointerOnScreen() {
      return screen().matches(":hover");
    },

    readsText(reading) {
      readsText = reading;
      const keys = byId("keys");
      if (document.activeElement === screen() || document.activeElement === keys) {
        keyTarget().focus({ preventScroll: true });
      }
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
        context.putImageData(presented.image, 0, 0, rects[i], rects[i + 1], rects[i + 2], rects[i + 3]);
      }
    },

    // The driver's pointer as the browser's own over the canvas: the RGBA pixels of the image and
    // its size in the display's pixels, ratio of them to a CSS pixel, its hot spot in CSS pixels.
    // A browser that takes no image-set() keeps the image scaled to CSS pixels.
    showPointer(bytes, width, height, ratio, xHot, yHot) {
      const image = document.createElement("canvas");
      image.width = width;
      image.height = height;
      image.getContext("2d").putImageData(
        new ImageData(new Uint8ClampedArray(bytes.buffer), width, height), 0, 0);
      const plain = document.createElement("canvas");
      plain.width = Math.max(xHot + 1, Math.round(width / ratio));
      plain.height = Math.max(yHot + 1, Math.round(height / ratio));
      const context = plain.getContext("2d");
      context.imageSmoothingEnabled = false;
      context.drawImage(image, 0, 0, plain.width, plain.height);
      const style = screen().style;
      style.cursor = `url(${plain.toDataURL("image/png")}) ${xHot} ${yHot}, auto`;
      if (ratio !== 1) {
        style.cursor = `image-set(url(${image.toDataURL("image/png")}) ${ratio}x) ${xHot} ${yHot}, auto`;
      }
    },

    hidePointer() {
      screen().style.cursor = "";
    },

    focusScreen() {
      const target = keyTarget();
      if (target && document.activeElement !== target) {
        target.focus({ preventScroll: true });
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
      message.classList.remove("notice");
      document.querySelector("#tools .note").hidden = line !== "";
    },

    // What a download under "Download as" tells, such as a PNG's CSS line, in the same place.
    showDownloadMessage(line) {
      WebPage.showOpenMessage(line);
      byId("open-message").classList.add("notice");
    },

    downloadFormat() {
      return downloadFormat;
    },

    loadProgram,

    install() {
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
      window.addEventListener("beforeunload", (event) => {
        if (running && Module._WebLeavingLosesWork() !== 0) {
          event.preventDefault();
          event.returnValue = "";
        }
      });
      const canvas = screen();
      if (canvas) {
        canvas.addEventListener("contextmenu", (event) => event.preventDefault());
        // The canvas keeps the focus a press gives it, and a drag from it selects no text.
        canvas.addEventListener("mousedown", (event) => event.preventDefault());
        canvas.addEventListener("pointerdown", onPointerDown);
        canvas.addEventListener("pointerenter", () => Module._WebPointerOnPicture(1));
        canvas.addEventListener("pointerleave", () => Module._WebPointerOnPicture(0));
        window.addEventListener("pointermove", onPointerMove);
        window.addEventListener("pointerup", onPointerUp);
        window.addEventListener("pointercancel", onPointerUp);
        canvas.addEventListener("dragover", (event) => {
          event.preventDefault();
          event.dataTransfer.dropEffect = "copy";
        });
        canvas.addEventListener("drop", (event) => {
          event.preventDefault();
          handOver(event.dataTransfer.files[0]);
        });
      }
      const keys = byId("keys");
      keys.addEventListener("input", () => {
        for (const character of keys.value) {
          Module._WebTypeCharacter(character.codePointAt(0));
        }
        keys.value = "";
      });
      // A file dropped beside the canvas would make the browser leave the page, and the shape.
      window.addEventListener("dragover", (event) => event.preventDefault());
      window.addEventListener("drop", (event) => event.preventDefault());
      document.addEventListener(
        "click",
        (event) => {
          const selection = window.getSelection();
          if (running && !isPageControl(event.target) && (!selection || selection.isCollapsed)) {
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
      installDownloadAs();
    },

    // A press of the page's button with that id goes to the program while it runs, and the keys
    // then go back to the program.
    listenToButton(id) {
      byId(id).addEventListener("click", () => {
        if (!running) {
          return;
        }
        pressedButton = id;
        Module._WebPageButton();
        WebPage.focusScreen();
      });
    },

    pressedButton() {
      return pressedButton;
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
Module["preRun"] = [
  function () {
    WebPage.install();
  },
];
