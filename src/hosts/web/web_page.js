// The page side of the web host, placed in front of the compiled program: it shows frames on the
// canvas, says how the program ended, offers each saved source file as a download and keeps the
// last console line for a failed start-up. The host in src/kit/host_web.cpp calls it.

var WebPage = (function () {
  "use strict";

  // The standard 16-colour EGA palette, as red, green, blue.
  const palette = [
    [0x00, 0x00, 0x00], [0x00, 0x00, 0xaa], [0x00, 0xaa, 0x00], [0x00, 0xaa, 0xaa],
    [0xaa, 0x00, 0x00], [0xaa, 0x00, 0xaa], [0xaa, 0x55, 0x00], [0xaa, 0xaa, 0xaa],
    [0x55, 0x55, 0x55], [0x55, 0x55, 0xff], [0x55, 0xff, 0x55], [0x55, 0xff, 0xff],
    [0xff, 0x55, 0x55], [0xff, 0x55, 0xff], [0xff, 0xff, 0x55], [0xff, 0xff, 0xff],
  ];
  const pictureWidth = 320;
  const pictureHeight = 200;

  // The picture at its own size, and scaled by whole numbers with sharp pixels.
  let picture = null;
  let sharp = null;
  let hasFrame = false;
  let restartAsked = false;
  let lastLine = "";

  function byId(id) {
    return document.getElementById(id);
  }

  function screen() {
    return byId("screen");
  }

  function ensurePicture() {
    if (picture === null) {
      picture = document.createElement("canvas");
      picture.width = pictureWidth;
      picture.height = pictureHeight;
      sharp = document.createElement("canvas");
    }
  }

  // The largest whole multiple of 320x240 that fits the room, or the largest 4:3 area when not
  // even one does; the canvas then holds that many device pixels.
  function fitScreen() {
    const canvas = screen();
    if (!canvas) {
      return;
    }
    const stage = byId("stage");
    const roomW = Math.max(160, stage.clientWidth);
    const roomH = Math.max(120, window.innerHeight - stage.getBoundingClientRect().top - 64);
    const whole = Math.floor(Math.min(roomW / 320, roomH / 240));
    let cssW;
    if (whole >= 1) {
      cssW = 320 * whole;
    } else {
      cssW = Math.floor(Math.min(roomW, (roomH * 4) / 3));
    }
    const cssH = Math.round((cssW * 3) / 4);
    canvas.style.width = cssW + "px";
    canvas.style.height = cssH + "px";
    const ratio = window.devicePixelRatio || 1;
    const deviceW = Math.round(cssW * ratio);
    const deviceH = Math.round(cssH * ratio);
    if (canvas.width !== deviceW || canvas.height !== deviceH) {
      canvas.width = deviceW;
      canvas.height = deviceH;
      redraw();
    }
  }

  // Nearest-neighbour to the largest whole multiple of the picture that fits, then linear to the
  // canvas: pixels stay sharp although each is 1.2 times as tall as wide.
  function redraw() {
    const canvas = screen();
    if (!canvas) {
      return;
    }
    const context = canvas.getContext("2d");
    if (!hasFrame) {
      context.fillStyle = "#000";
      context.fillRect(0, 0, canvas.width, canvas.height);
      return;
    }
    const scaleX = Math.max(1, Math.floor(canvas.width / pictureWidth));
    const scaleY = Math.max(1, Math.floor(canvas.height / pictureHeight));
    if (sharp.width !== pictureWidth * scaleX || sharp.height !== pictureHeight * scaleY) {
      sharp.width = pictureWidth * scaleX;
      sharp.height = pictureHeight * scaleY;
    }
    const sharpContext = sharp.getContext("2d");
    sharpContext.imageSmoothingEnabled = false;
    sharpContext.drawImage(picture, 0, 0, sharp.width, sharp.height);
    context.imageSmoothingEnabled = true;
    context.drawImage(sharp, 0, 0, canvas.width, canvas.height);
  }

  function showOnly(id) {
    for (const part of ["screen", "ended", "failure"]) {
      const element = byId(part);
      if (element) {
        element.hidden = part !== id;
      }
    }
  }

  function download(name, bytes) {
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
      ensurePicture();
      hasFrame = false;
      showOnly("screen");
      fitScreen();
      redraw();
      screen().focus();
    },

    close() {
      hasFrame = false;
      redraw();
    },

    present(pixels) {
      ensurePicture();
      const context = picture.getContext("2d");
      const image = context.createImageData(pictureWidth, pictureHeight);
      const rgba = image.data;
      for (let i = 0; i < pixels.length; ++i) {
        const colour = palette[pixels[i] & 15];
        rgba[4 * i] = colour[0];
        rgba[4 * i + 1] = colour[1];
        rgba[4 * i + 2] = colour[2];
        rgba[4 * i + 3] = 255;
      }
      context.putImageData(image, 0, 0);
      hasFrame = true;
      redraw();
    },

    // The picture pixel under a point of the page, clamped to the picture.
    pictureX(clientX) {
      const rect = screen().getBoundingClientRect();
      const x = Math.floor(((clientX - rect.left) * pictureWidth) / Math.max(1, rect.width));
      return Math.min(pictureWidth - 1, Math.max(0, x));
    },

    pictureY(clientY) {
      const rect = screen().getBoundingClientRect();
      const y = Math.floor(((clientY - rect.top) * pictureHeight) / Math.max(1, rect.height));
      return Math.min(pictureHeight - 1, Math.max(0, y));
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

    // A Save puts its finished file in place by renaming it over the target: each rename into
    // the working directory is a saved file, offered to the browser under its name.
    watchSaves(fs) {
      const rename = fs.rename;
      fs.rename = function (oldPath, newPath) {
        rename.call(fs, oldPath, newPath);
        const target = fs.lookupPath(newPath).path;
        const slash = target.lastIndexOf("/");
        const directory = slash === 0 ? "/" : target.substring(0, slash);
        if (directory === fs.cwd()) {
          download(target.substring(slash + 1), fs.readFile(target));
        }
      };
    },

    install() {
      window.addEventListener("resize", fitScreen);
      const canvas = screen();
      if (canvas) {
        canvas.addEventListener("contextmenu", (event) => event.preventDefault());
      }
      const restart = byId("restart");
      if (restart) {
        restart.addEventListener("click", () => {
          restartAsked = true;
        });
      }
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
Module["preRun"] = [
  function () {
    WebPage.install();
    WebPage.watchSaves(FS);
  },
];
