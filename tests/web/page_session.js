// Runs the editor's web page in Chromium for the tests: serves build/web/page/ on 127.0.0.1, starts
// the browser found on PATH (or in CHROMIUM), and reads and drives the page in the picture's
// own coordinates, 320 x 200 pixels of EGA colours.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { readFile } from "node:fs/promises";
import { createServer } from "node:http";
import { dirname, extname, join, normalize, resolve } from "node:path";
import { after, before } from "node:test";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = dirname(fileURLToPath(import.meta.url));
export const webBuildDir = resolve(
  process.env.WEB_BUILD_DIR || join(here, "..", "..", "build", "web", "page"),
);
// The desktop build, which make web-test builds beside the page.
export const nativeEditor = resolve(
  process.env.CURSOR_EDITOR || join(here, "..", "..", "build", "release", "cursor-editor"),
);

const mimeTypes = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
};

// EGA colours the tests look for.
export const Black = 0;
export const LightGrey = 7;
export const LightRed = 12;
export const White = 15;

// Places on the editor's screen, in picture pixels.
export const SaveButton = [30, 26];
export const ExitButton = [30, 71];
export const FileNameField = [150, 193];
export const RestingPlace = [300, 100];

// The centre of a grid cell's inside, and its pixel in the life-size view.
export const cellCentre = (col, row) => [113 + 6 * col, 33 + 6 * row];
export const lifePixel = (col, row) => [269 + col, 36 + row];

export const egaPalette = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
];

// The EGA colour whose RGB is nearest; the canvas is scaled, so a pixel's centre is exact but
// the test reads only centres anyway.
export function egaIndexOf([r, g, b]) {
  let best = 0;
  let bestDistance = Infinity;
  egaPalette.forEach((rgb, index) => {
    const distance =
      ((rgb >> 16) - r) ** 2 + (((rgb >> 8) & 0xff) - g) ** 2 + ((rgb & 0xff) - b) ** 2;
    if (distance < bestDistance) {
      best = index;
      bestDistance = distance;
    }
  });
  return best;
}

// Serves the page; with slowProgram, the .wasm goes out 32 KB every 40 ms, as on a slow line. The
// server's state may be changed while it runs: root, the folder served; lastModified, a date sent
// with each file as a plain file server does (and nothing else that says how long to keep it);
// hangs, a connection taken and never answered; requests, each path asked for, in order.
export function startServer({ slowProgram = false, root = webBuildDir, lastModified = null } = {}) {
  const state = { root, lastModified, hangs: false, requests: [] };
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    state.requests.push(path);
    if (state.hangs) {
      return;
    }
    const file = normalize(join(state.root, path === "/" ? "index.html" : path));
    if (!file.startsWith(state.root) || !existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    const bytes = readFileSync(file);
    response.writeHead(200, {
      "Content-Type": mimeTypes[extname(file)] || "application/octet-stream",
      "Content-Length": bytes.length,
      ...(state.lastModified ? { "Last-Modified": state.lastModified } : {}),
    });
    if (!slowProgram || extname(file) !== ".wasm") {
      response.end(bytes);
      return;
    }
    let at = 0;
    const timer = setInterval(() => {
      response.write(bytes.subarray(at, at + 32768));
      at += 32768;
      if (at >= bytes.length) {
        clearInterval(timer);
        response.end();
      }
    }, 40);
  });
  return new Promise((resolveServer) => {
    server.listen(0, "127.0.0.1", () => {
      resolveServer({ server, state, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

function findChromium() {
  if (process.env.CHROMIUM) {
    return process.env.CHROMIUM;
  }
  for (const name of ["chromium", "chromium-browser"]) {
    const found = spawnSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" });
    if (found.status === 0 && found.stdout.trim() !== "") {
      return found.stdout.trim();
    }
  }
  throw new Error("No chromium on PATH; install it or set CHROMIUM to its path");
}

export async function launchBrowser() {
  const args = [
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
  ];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid?.() === 0) {
    args.push("--no-sandbox");
  }
  return chromium.launch({ executablePath: findChromium(), headless: true, args });
}

// For a suite of tests: the server and the browser, started before its first test and ended
// after its last; browser and url are set once its tests run.
export function serveForSuite() {
  const suite = {};
  before(async () => {
    ({ server: suite.server, url: suite.url } = await startServer());
    suite.browser = await launchBrowser();
  });
  after(async () => {
    await suite.browser?.close();
    suite.server?.close();
  });
  return suite;
}

// Closes a page opened by openEditor; the test fails when the page logged errors.
export async function endSession({ context, errors }) {
  await context.close();
  assert.deepEqual(errors, [], "the page logged errors");
}

// A fresh page on the editor; every console error and uncaught exception is kept in errors.
export async function openEditor(
  browser,
  url,
  { beforeLoad, viewport = { width: 1280, height: 960 }, contextOptions = {} } = {},
) {
  // Service workers only where a test asks: a page.route never sees what one answers.
  const context = await browser.newContext({
    acceptDownloads: true,
    viewport,
    serviceWorkers: "block",
    ...contextOptions,
  });
  const page = await context.newPage();
  const errors = [];
  const consoleLines = [];
  page.on("console", (message) => {
    consoleLines.push(message.text());
    if (message.type() === "error") {
      errors.push(message.text());
    }
  });
  page.on("pageerror", (error) => errors.push(String(error)));
  if (beforeLoad) {
    await beforeLoad(page);
  }
  await page.goto(url);
  return { context, page, errors, consoleLines };
}

// A phone: its viewport in CSS pixels, a pixel ratio of 3, and touch.
export const phone = {
  viewport: { width: 390, height: 844 },
  contextOptions: { deviceScaleFactor: 3, isMobile: true, hasTouch: true },
};

// Polls the page until fn(arg) is true, or fails after the timeout.
export async function waitUntil(page, fn, arg, what, timeoutMs = 5000) {
  try {
    await page.waitForFunction(fn, arg, { timeout: timeoutMs, polling: 20 });
  } catch {
    throw new Error(`never ${what}`);
  }
}

// Asserts of each key, { key, code, ctrlKey, altKey, shiftKey, taken }, whether its keydown on
// the canvas is taken from the browser.
export async function assertKeysTaken(page, keys) {
  for (const { taken, ...init } of keys) {
    const prevented = await page.evaluate((init) => {
      const event = new KeyboardEvent("keydown", { ...init, cancelable: true, bubbles: true });
      return !document.getElementById("screen").dispatchEvent(event);
    }, init);
    assert.equal(prevented, taken, JSON.stringify(init));
  }
}

// EGA colours of picture pixels, read at each pixel's centre on the canvas.
export function picturePixels(page, points) {
  return page.evaluate((pointList) => {
    const canvas = document.getElementById("screen");
    const context = canvas.getContext("2d");
    const all = context.getImageData(0, 0, canvas.width, canvas.height).data;
    return pointList.map(([x, y]) => {
      const bx = Math.floor(((x + 0.5) * canvas.width) / 320);
      const by = Math.floor(((y + 0.5) * canvas.height) / 200);
      const at = 4 * (by * canvas.width + bx);
      return [all[at], all[at + 1], all[at + 2]];
    });
  }, points).then((rgbs) => rgbs.map(egaIndexOf));
}

// The canvas's own pixels, not a screenshot's: its size, the share of pixels in an EGA colour
// exactly, and a digest of every byte.
export function canvasPixels(page) {
  return page.evaluate((palette) => {
    const canvas = document.getElementById("screen");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    const colours = new Set(palette);
    let exact = 0;
    let digest = 2166136261;
    for (let at = 0; at < data.length; at += 4) {
      const rgb = (data[at] << 16) | (data[at + 1] << 8) | data[at + 2];
      exact += colours.has(rgb) ? 1 : 0;
      digest = Math.imul(digest ^ rgb, 16777619) >>> 0;
    }
    return { width: canvas.width, height: canvas.height, exact: exact / (data.length / 4), digest };
  }, egaPalette);
}

// Waits until the editor has taken in all that was handed to it: a frame after the last event,
// the program waits for the browser again, which it does only with no input queued.
export async function waitForIdle(page) {
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
  await waitUntil(page, () => typeof Module.wakeFromWait === "function", null,
    "waited for input again");
}

// About the time between two clicks of a quick double click.
const PersonsPaceMs = 60;

// Dispatches the events, each { type, init } of a PointerEvent or KeyboardEvent, on the canvas:
// batched, all within one task, as a busy page delivers what arrived meanwhile; or slowly, each
// in a task of its own once the editor is idle, at a person's pace.
export async function dispatchOnCanvas(page, events, { batched }) {
  const dispatch = (list) =>
    page.evaluate((each) => {
      const canvas = document.getElementById("screen");
      for (const { type, init } of each) {
        const Kind = type.startsWith("pointer") ? PointerEvent : KeyboardEvent;
        canvas.dispatchEvent(new Kind(type, { bubbles: true, ...init }));
      }
    }, list);
  if (batched) {
    await dispatch(events);
    return;
  }
  for (const event of events) {
    await dispatch([event]);
    await waitForIdle(page);
    await page.waitForTimeout(PersonsPaceMs);
  }
}

// What a user can tell of the page once it is idle: the canvas's pixels (their digest, and each
// picture pixel's EGA colour as a hex digit), the files in the page's file system, what its live
// region said last and which element has the focus.
export async function pageAsSeen(page) {
  await waitForIdle(page);
  const canvas = await canvasPixels(page);
  const picture = (await picturePixels(page, regionPoints(0, 319, 0, 199)))
    .map((colour) => colour.toString(16)).join("");
  const seen = await page.evaluate(() => {
    const files = {};
    for (const name of FS.readdir(FS.cwd())) {
      if (FS.isFile(FS.stat(name).mode)) {
        files[name] = Array.from(FS.readFile(name)).map((b) => String.fromCharCode(b)).join("");
      }
    }
    return {
      files,
      spoken: document.getElementById("spoken").textContent,
      focused: document.activeElement?.id ?? "",
    };
  });
  return { canvas, picture, ...seen };
}

// Asserts that two pages look alike to a user, as pageAsSeen reads them, naming the first picture
// pixel that differs.
export function assertSeenAlike(seen, expected, what) {
  const at = [...seen.picture].findIndex((digit, i) => digit !== expected.picture[i]);
  assert.equal(at, -1, `${what}: picture pixel ${at % 320}, ${Math.floor(at / 320)} differs`);
  assert.deepEqual(seen, expected, what);
}

export async function picturePixel(page, x, y) {
  return (await picturePixels(page, [[x, y]]))[0];
}

export function regionPoints(minX, maxX, minY, maxY) {
  const points = [];
  for (let y = minY; y <= maxY; ++y) {
    for (let x = minX; x <= maxX; ++x) {
      points.push([x, y]);
    }
  }
  return points;
}

// Polls until the picture pixels show the colours, one for each, or fails after the timeout.
export async function waitForPixels(page, points, colours, timeoutMs = 5000) {
  const end = Date.now() + timeoutMs;
  let seen = [];
  while (Date.now() < end) {
    seen = await picturePixels(page, points);
    if (seen.every((c, i) => c === colours[i])) {
      return;
    }
    await page.waitForTimeout(20);
  }
  throw new Error(`Pixels never showed ${colours.join(",")}; last seen ${seen.join(",")}`);
}

// Polls until the picture pixels all show the colour, or fails after the timeout.
export function waitForColour(page, points, colour, timeoutMs = 5000) {
  return waitForPixels(page, points, points.map(() => colour), timeoutMs);
}

const cellColours = { K: Black, W: White, ".": LightGrey };

// Polls until each cell of the grid and its life-size pixel show the shape, 16 rows of 16 cells
// K black, W white and '.' transparent, and the grid marks the hot spot's cell { col, row } (if
// any) in light red; fails naming the pixels that differ. Each start centres the driver's
// pointer over the grid, so each look moves the mouse at the resting place.
export async function waitForShape(page, rows, hotSpot = null, timeoutMs = 5000) {
  const points = [];
  const colours = [];
  rows.forEach((row, r) => {
    [...row].forEach((cell, c) => {
      const marked = hotSpot !== null && hotSpot.col === c && hotSpot.row === r;
      points.push(cellCentre(c, r), lifePixel(c, r));
      colours.push(marked ? LightRed : cellColours[cell], cellColours[cell]);
    });
  });
  const end = Date.now() + timeoutMs;
  let unlike = [];
  for (let step = 0; Date.now() < end; ++step) {
    await moveTo(page, RestingPlace[0] + (step % 2), RestingPlace[1]);
    const seen = await picturePixels(page, points);
    unlike = points.filter((_, i) => seen[i] !== colours[i]);
    if (unlike.length === 0) {
      return;
    }
    await page.waitForTimeout(20);
  }
  throw new Error(`${unlike.length} pixels unlike the shape, the first at ${unlike[0]}`);
}

// The page point at the centre of picture pixel (x, y).
export async function pagePointOf(page, x, y) {
  const rect = await page.locator("#screen").boundingBox();
  return [rect.x + ((x + 0.5) * rect.width) / 320, rect.y + ((y + 0.5) * rect.height) / 200];
}

export async function moveTo(page, x, y) {
  const [px, py] = await pagePointOf(page, x, y);
  await page.mouse.move(px, py);
}

export async function clickAt(page, x, y) {
  const [px, py] = await pagePointOf(page, x, y);
  await page.mouse.click(px, py);
}

// Presses Save and gives the name and the bytes of the download it brings.
export async function saveAndDownload(page) {
  const downloaded = page.waitForEvent("download", { timeout: 5000 });
  await clickAt(page, ...SaveButton);
  const download = await downloaded;
  return { name: download.suggestedFilename(), bytes: await readFile(await download.path()) };
}

// The editor is up once its title bar is drawn.
export function waitForEditor(page, timeoutMs = 5000) {
  return waitForColour(page, regionPoints(240, 318, 1, 11), 15, timeoutMs);
}

// The driver's default arrow as its source gives it: 16 rows of 16 cells, K black, W white and
// '.' transparent, from the screen and cursor masks.
export function defaultArrowRows() {
  const source = readFileSync(join(here, "..", "..", "src", "machine", "mouse_driver.cpp"), "utf8");
  const table = source.match(/DefaultPointerMasks\[32\] = \{([^}]*)\}/);
  const masks = [...table[1].matchAll(/0x([0-9A-Fa-f]{4})/g)].map((match) => parseInt(match[1], 16));
  assert.equal(masks.length, 32, "src/machine/mouse_driver.cpp's default arrow");
  return masks.slice(0, 16).map((screenMask, row) =>
    [...Array(16).keys()]
      .map((col) => {
        const bit = 1 << (15 - col);
        return screenMask & bit ? "." : masks[16 + row] & bit ? "W" : "K";
      })
      .join(""));
}

// The browser's pointer over the canvas as the page's style gives it: "none", or the image of a
// url() or an image-set() of one image, read as 16 x 16 cells at their centres (K black, W white,
// '.' transparent, '?' other); its size in CSS pixels (the image's pixels over its resolution),
// in its own pixels, and how many of those are none of the three; its hot spot in CSS pixels, the
// canvas's CSS size and the page's pixel ratio.
export function canvasPointer(page) {
  return page.evaluate(async () => {
    const canvas = document.getElementById("screen");
    const cursor = getComputedStyle(canvas).cursor;
    const found = cursor.match(
      /^(?:url\("(data:image\/png;base64,[^"]+)"\)|image-set\(url\("(data:image\/png;base64,[^"]+)"\) ([\d.]+)(?:x|dppx)\)) (\d+) (\d+), auto$/,
    );
    if (!found) {
      return { cursor };
    }
    const image = new Image();
    image.src = found[1] ?? found[2];
    await image.decode();
    const resolution = found[1] ? 1 : Number(found[3]);
    const reader = document.createElement("canvas");
    reader.width = image.width;
    reader.height = image.height;
    const context = reader.getContext("2d");
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, image.width, image.height).data;
    const cellOf = (at) => {
      const [r, g, b, a] = data.slice(at, at + 4);
      if (a === 0) return ".";
      if (a === 255 && r + g + b === 0) return "K";
      if (a === 255 && r + g + b === 765) return "W";
      return "?";
    };
    const rows = [];
    for (let row = 0; row < 16; ++row) {
      let line = "";
      for (let col = 0; col < 16; ++col) {
        const x = Math.floor(((col + 0.5) * image.width) / 16);
        const y = Math.floor(((row + 0.5) * image.height) / 16);
        line += cellOf(4 * (y * image.width + x));
      }
      rows.push(line);
    }
    let blends = 0;
    for (let at = 0; at < data.length; at += 4) {
      blends += cellOf(at) === "?" ? 1 : 0;
    }
    const box = canvas.getBoundingClientRect();
    return {
      cursor: "url",
      rows,
      width: image.width / resolution,
      height: image.height / resolution,
      imageWidth: image.width,
      imageHeight: image.height,
      resolution,
      blends,
      xHot: Number(found[4]),
      yHot: Number(found[5]),
      canvas: { width: box.width, height: box.height },
      ratio: window.devicePixelRatio,
    };
  });
}

// Polls until the browser's pointer over the canvas shows the 16 rows of cells, a picture pixel
// of it as large as the canvas's, in the display's pixels and with no blended pixel; gives what
// canvasPointer read, or fails saying what it is.
export async function waitForCanvasPointer(page, rows, timeoutMs = 5000) {
  const end = Date.now() + timeoutMs;
  let seen = null;
  while (Date.now() < end) {
    seen = await canvasPointer(page);
    if (seen.cursor === "url" && seen.resolution === seen.ratio &&
        seen.rows.every((row, i) => row === rows[i])) {
      const cellWidth = seen.canvas.width / 320;
      const cellHeight = seen.canvas.height / 200;
      assert.ok(Math.abs(seen.width - 16 * cellWidth) <= 1, `${seen.width} px wide`);
      assert.ok(Math.abs(seen.height - 16 * cellHeight) <= 1, `${seen.height} px high`);
      assert.equal(seen.blends, 0, "pixels of the pointer that are blends");
      return { ...seen, cellWidth, cellHeight };
    }
    await page.waitForTimeout(20);
  }
  const { cursor, rows: seenRows, resolution, ratio } = seen;
  throw new Error(`The canvas's pointer is not ${rows.join("/")} at ratio ${ratio}: ` +
    JSON.stringify({ cursor: cursor.slice(0, 60) + "…" + cursor.slice(-40), rows: seenRows, resolution }));
}

// Polls until the browser's pointer over the canvas is the driver's default arrow, with its hot
// spot in the tip's cell.
export async function waitForArrowPointer(page, timeoutMs = 5000) {
  const seen = await waitForCanvasPointer(page, defaultArrowRows(), timeoutMs);
  assert.ok(seen.xHot < seen.cellWidth && seen.yHot < seen.cellHeight,
    `hot spot ${seen.xHot}, ${seen.yHot}`);
  return seen;
}
