// "Download as" on the page: a cross painted with the mouse, Invert in its corners, its hot spot
// set with the right button. Each format downloads the files that the desktop build's
// `cursor-editor --export FORMAT` writes from the file Save downloaded for that shape: the same
// bytes, but for the PNG, whose pixels only the desktop compresses, so Chromium decodes both PNGs
// to the cross's pixels. The line under the canvas says what the desktop build says: the note on
// Invert, and after a PNG its CSS line.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { readFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, describe, test } from "node:test";

import {
  Black,
  ExitButton,
  LightRed,
  RestingPlace,
  cellCentre,
  clickAt,
  endSession,
  moveTo,
  nativeEditor,
  openEditor,
  pagePointOf,
  saveAndDownload,
  serveForSuite,
  waitForColour,
  waitForEditor,
} from "./page_session.js";

const Invert = 3; // cyan on the grid
// The sizes "Download as" writes the PNG at: 1x, and 2x beside it.
const PngSizes = { "CURSOR.png": 32, "CURSOR@2x.png": 64 };
const InvertRadio = [270, 171];
const BlackRadio = [270, 135];

// Each format with the files it downloads for the name CURSOR.
const formats = [
  { name: "cur", files: ["CURSOR.cur"] },
  { name: "xcursor", files: ["CURSOR.xcursor"] },
  { name: "xbm", files: ["CURSOR.xbm", "CURSOR_mask.xbm"] },
  { name: "png", files: ["CURSOR.png", "CURSOR@2x.png"] },
  { name: "sdl", files: ["CURSOR.h"] },
  { name: "theme", files: ["CURSOR.tar"] },
];

async function dragThrough(page, from, to) {
  const [fromX, fromY] = await pagePointOf(page, ...from);
  const [toX, toY] = await pagePointOf(page, ...to);
  await page.mouse.move(fromX, fromY);
  await page.mouse.down();
  await page.mouse.move(toX, toY, { steps: 30 });
  await page.mouse.up();
}

// The cross of black bars through cell 7, 7, Invert in the four corner cells, the hot spot at the
// crossing; waits until the grid shows it all.
async function paintCross(page) {
  await dragThrough(page, cellCentre(7, 0), cellCentre(7, 15));
  await dragThrough(page, cellCentre(0, 7), cellCentre(15, 7));
  await clickAt(page, ...InvertRadio);
  const corners = [cellCentre(0, 0), cellCentre(15, 0), cellCentre(0, 15), cellCentre(15, 15)];
  for (const corner of corners) {
    await clickAt(page, ...corner);
  }
  await clickAt(page, ...BlackRadio);
  const [hotX, hotY] = await pagePointOf(page, ...cellCentre(7, 7));
  await page.mouse.click(hotX, hotY, { button: "right" });
  await moveTo(page, ...RestingPlace);
  await waitForColour(page, [cellCentre(7, 7)], LightRed);
  await waitForColour(page, [cellCentre(7, 1), cellCentre(1, 7), cellCentre(14, 7)], Black);
  await waitForColour(page, corners, Invert);
}

// The cross as a PNG at size pixels shows it, RGBA row by row: the bars and the Invert corners
// opaque black, the rest transparent.
function crossPixels(size) {
  const factor = size / 16;
  const pixels = [];
  for (let y = 0; y < size; ++y) {
    for (let x = 0; x < size; ++x) {
      const [col, row] = [Math.floor(x / factor), Math.floor(y / factor)];
      const corner = (col === 0 || col === 15) && (row === 0 || row === 15);
      pixels.push(...(col === 7 || row === 7 || corner ? [0, 0, 0, 255] : [0, 0, 0, 0]));
    }
  }
  return pixels;
}

// A PNG's size and RGBA pixels as Chromium decodes it on the page, unpremultiplied.
function decodedInPage(page, bytes) {
  return page.evaluate(async (base64) => {
    const data = Uint8Array.from(atob(base64), (ch) => ch.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([data], { type: "image/png" }), {
      premultiplyAlpha: "none",
      colorSpaceConversion: "none",
    });
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext("2d");
    context.drawImage(bitmap, 0, 0);
    const { data: pixels } = context.getImageData(0, 0, bitmap.width, bitmap.height);
    return { width: bitmap.width, height: bitmap.height, pixels: Array.from(pixels) };
  }, bytes.toString("base64"));
}

// The files a pick under "Download as" downloads, by name, once as many as wanted have come.
async function downloadAs(page, format, count) {
  const downloads = [];
  const listener = (download) => downloads.push(download);
  page.on("download", listener);
  await page.selectOption("#download-as", format);
  const end = Date.now() + 5000;
  while (downloads.length < count && Date.now() < end) {
    await page.waitForTimeout(20);
  }
  page.off("download", listener);
  const files = {};
  for (const download of downloads) {
    files[download.suggestedFilename()] = await readFile(await download.path());
  }
  return files;
}

// What the desktop build writes: its files, and its lines without the program's name.
function nativeExport(dir, sourceFile, format, output) {
  const run = spawnSync(
    nativeEditor,
    ["--export", format, "--output", join(dir, output), join(dir, sourceFile)],
    { encoding: "utf8" },
  );
  assert.equal(run.status, 0, run.stderr);
  const lines = [
    ...run.stderr.split("\n").filter((line) => line !== "").map((line) => line.replace(/^cursor-editor: /, "")),
    ...run.stdout.split("\n").filter((line) => line !== ""),
  ];
  return lines.join("\n");
}

describe("Download as", () => {
  const suite = serveForSuite();
  const dir = mkdtempSync(join(tmpdir(), "download-as-"));
  after(() => rmSync(dir, { recursive: true, force: true }));

  test("each format downloads what cursor-editor --export writes for the shape on the grid", async () => {
    assert.ok(existsSync(nativeEditor), `no desktop build at ${nativeEditor} (make web-test builds it)`);
    const session = await openEditor(suite.browser, suite.url);
    const { page } = session;
    await waitForEditor(page);
    await paintCross(page);
    const saved = await saveAndDownload(page);
    assert.equal(saved.name, "CURSOR.PAS");
    writeFileSync(join(dir, saved.name), saved.bytes);
    for (const { name, files } of formats) {
      const downloaded = await downloadAs(page, name, files.length);
      assert.deepEqual(Object.keys(downloaded).sort(), [...files].sort(), name);
      const said = nativeExport(dir, saved.name, name, files[0]);
      for (const file of files) {
        const written = readFileSync(join(dir, file));
        if (name === "png") {
          const size = PngSizes[file];
          const cross = { width: size, height: size, pixels: crossPixels(size) };
          assert.deepEqual(await decodedInPage(page, downloaded[file]), cross, "the page's PNG");
          assert.deepEqual(await decodedInPage(page, written), cross, "the desktop's PNG");
        } else {
          assert.ok(downloaded[file].equals(written), `${file} differs`);
        }
      }
      const message = page.locator("#open-message");
      if (said === "") {
        assert.equal(await message.isHidden(), true, name);
        assert.equal(await page.locator("#tools .note").isVisible(), true, name);
      } else {
        assert.equal(await message.textContent(), said, name);
        assert.equal(await message.isVisible(), true, name);
      }
    }
    // The PNG's CSS line names the downloaded file and the hot spot scaled to its 32 pixels.
    await page.selectOption("#download-as", "png");
    assert.match(
      await page.locator("#open-message").textContent(),
      /\ncursor: url\("CURSOR\.png"\) 14 14, auto; cursor: image-set\(url\("CURSOR\.png"\) 1x, url\("CURSOR@2x\.png"\) 2x\) 14 14, auto;$/,
    );
    await endSession(session);
  });

  test("a format chosen with the arrow keys on the closed list downloads on Enter, not at each arrow", async () => {
    const session = await openEditor(suite.browser, suite.url);
    const { page } = session;
    await waitForEditor(page);
    const names = [];
    page.on("download", (download) => names.push(download.suggestedFilename()));
    await page.focus("#download-as");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowDown");
    const downloaded = page.waitForEvent("download", { timeout: 5000 });
    await page.keyboard.press("Enter");
    await downloaded;
    assert.deepEqual(names, ["CURSOR.xcursor"]);
    assert.equal(await page.evaluate(() => document.activeElement.id), "screen");
    await endSession(session);
  });

  test("after Exit Download as, Undo and Redo cannot be used; once started again they can", async () => {
    const session = await openEditor(suite.browser, suite.url);
    const { page } = session;
    await waitForEditor(page);
    const controls = ["#download-as", "#undo", "#redo"];
    const disabled = () =>
      page.evaluate((ids) => ids.map((id) => document.querySelector(id).disabled), controls);
    assert.deepEqual(await disabled(), [false, false, false]);
    await clickAt(page, ...ExitButton);
    await page.locator("#ended").waitFor({ state: "visible" });
    assert.deepEqual(await disabled(), [true, true, true]);
    const names = [];
    page.on("download", (download) => names.push(download.suggestedFilename()));
    await page.click("#restart");
    await waitForEditor(page);
    assert.deepEqual(await disabled(), [false, false, false]);
    assert.deepEqual(Object.keys(await downloadAs(page, "sdl", 1)), ["CURSOR.h"]);
    assert.deepEqual(names, ["CURSOR.h"]);
    await endSession(session);
  });
});
