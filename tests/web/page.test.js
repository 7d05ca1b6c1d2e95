// The editor's web page in a real Chromium: start-up, Save as a download, painting, the
// file-name field, Exit and starting again, a click beside the picture while a name is typed,
// the driver's pointer as the browser's own over the canvas and off it, Test's pointer, Exit in a small window, a held button that does not move, a
// program that cannot be loaded, and both start-up failures.
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { describe, test } from "node:test";

import {
  Black,
  ExitButton,
  FileNameField,
  LightGrey,
  RestingPlace,
  SaveButton,
  White,
  cellCentre,
  clickAt,
  dispatchOnCanvas,
  endSession,
  lifePixel,
  moveTo,
  openEditor,
  pageAsSeen,
  pagePointOf,
  assertSeenAlike,
  picturePixels,
  regionPoints,
  saveAndDownload,
  serveForSuite,
  waitForColour,
  waitForEditor,
  waitForArrowPointer,
  waitForCanvasPointer,
  waitForPixels,
  assertKeysTaken,
} from "./page_session.js";

// The Pascal file of an all-Transp shape, line by line, each line ended by CR LF.
function allTranspPascal() {
  const words = (word) => Array(8).fill("$" + word).join(",");
  return [
    "",
    "const",
    "  MyCursor : array[0..31] of Word = (",
    "         " + words("FFFF") + ",",
    "         " + words("FFFF") + ",",
    "         " + words("0000") + ",",
    "         " + words("0000") + ");",
    "",
  ]
    .map((line) => line + "\r\n")
    .join("");
}

describe("the editor in a web page", () => {
  const suite = serveForSuite();

  async function startEditor(options) {
    const session = await openEditor(suite.browser, suite.url, options);
    return session;
  }

  test("loads and shows the start-up screen without console errors", async () => {
    const session = await startEditor();
    const { page } = session;
    await waitForEditor(page);
    assert.equal(await page.title(), "Rasterkin Cursor Editor 1.00");
    await moveTo(page, ...RestingPlace);
    // Title bar and status bar white, the empty grid light grey with dark grey lines.
    const [titleBar, statusBar, emptyCell, gridLine] = await picturePixels(page, [
      [300, 6],
      [300, 193],
      cellCentre(7, 7),
      [110, 60],
    ]);
    assert.deepEqual([titleBar, statusBar, emptyCell, gridLine], [White, White, LightGrey, 8]);
    assert.match(await page.locator(".note").innerText(), /Save downloads/);
    await page.waitForTimeout(300);
    await endSession(session);
  });

  test("Save downloads CURSOR.PAS byte for byte as the all-Transp shape", async () => {
    const session = await startEditor();
    const { page } = session;
    await waitForEditor(page);
    const saved = await saveAndDownload(page);
    assert.equal(saved.name, "CURSOR.PAS");
    assert.equal(saved.bytes.length, 287);
    assert.equal(saved.bytes.toString("latin1"), allTranspPascal());
    // The second Save replaces the file it wrote and downloads the same bytes again.
    const again = await saveAndDownload(page);
    assert.equal(again.name, "CURSOR.PAS");
    assert.deepEqual(again.bytes, saved.bytes);
    // No temporary file is left beside it in the page's file system.
    const hidden = await page.evaluate(() =>
      FS.readdir(FS.cwd()).filter((name) => name.startsWith(".") && name !== "." && name !== ".."),
    );
    assert.deepEqual(hidden, []);
    await endSession(session);
  });

  test("a click paints a cell and a drag paints the cells it passes, in grid and life view", async () => {
    const session = await startEditor();
    const { page } = session;
    await waitForEditor(page);
    await clickAt(page, ...cellCentre(3, 5));
    const [fromX, fromY] = await pagePointOf(page, ...cellCentre(0, 10));
    const [toX, toY] = await pagePointOf(page, ...cellCentre(5, 10));
    await page.mouse.move(fromX, fromY);
    await page.mouse.down();
    await page.mouse.move(toX, toY, { steps: 12 });
    await page.mouse.up();
    await moveTo(page, ...RestingPlace);
    const painted = [cellCentre(3, 5), lifePixel(3, 5)];
    for (let col = 0; col <= 5; ++col) {
      painted.push(cellCentre(col, 10), lifePixel(col, 10));
    }
    await waitForColour(page, painted, Black);
    const untouched = [cellCentre(4, 5), cellCentre(6, 10), cellCentre(3, 4), lifePixel(4, 5)];
    assert.deepEqual(await picturePixels(page, untouched), [LightGrey, LightGrey, LightGrey, LightGrey]);
    await endSession(session);
  });

  test("a name typed into the field names the downloaded file", async () => {
    const session = await startEditor();
    const { page } = session;
    await waitForEditor(page);
    await clickAt(page, ...FileNameField);
    // The edit has begun once the field shows nothing but its text cursor.
    await waitForColour(page, regionPoints(130, 199, 190, 197), White);
    await page.keyboard.type("arrow");
    await page.keyboard.press("Enter");
    // ARROW.PAS is three characters shorter than CURSOR.PAS: its tail is white again.
    await waitForColour(page, regionPoints(193, 199, 190, 197), White);
    const saved = await saveAndDownload(page);
    assert.equal(saved.name, "ARROW.PAS");
    assert.equal(saved.bytes.toString("latin1"), allTranspPascal());
    await endSession(session);
  });

  test("Backspace and Enter in the field stay on the page", async () => {
    const session = await startEditor();
    const { page } = session;
    await waitForEditor(page);
    const address = page.url();
    await clickAt(page, ...FileNameField);
    await waitForColour(page, regionPoints(130, 199, 190, 197), White);
    await page.keyboard.type("ab");
    await page.keyboard.press("Backspace");
    await page.keyboard.press("Backspace");
    await page.keyboard.press("Backspace");
    await page.keyboard.type("q");
    await page.keyboard.press("Enter");
    const saved = await saveAndDownload(page);
    assert.equal(saved.name, "Q.PAS");
    assert.equal(page.url(), address);
    await endSession(session);
  });

  test("the keys paint, mirror, shift, undo and redo, and so do Undo and Redo beside Open…", async () => {
    const session = await startEditor();
    const { page } = session;
    await waitForEditor(page);
    const address = page.url();
    const corner = [cellCentre(0, 0), lifePixel(0, 0)];
    const mirrored = [cellCentre(15, 0), lifePixel(15, 0)];
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("Space");
    await waitForColour(page, corner, Black);
    await page.keyboard.press("Alt+KeyH");
    await waitForColour(page, mirrored, Black);
    await waitForColour(page, corner, LightGrey);
    await page.keyboard.press("Shift+ArrowRight");
    await waitForColour(page, corner, Black);
    await page.keyboard.press("Control+KeyZ");
    await waitForColour(page, mirrored, Black);
    await page.keyboard.press("Control+Shift+KeyZ");
    await waitForColour(page, corner, Black);
    await page.click("#undo");
    await waitForColour(page, mirrored, Black);
    await page.click("#redo");
    await waitForColour(page, corner, Black);
    await page.click("#undo");
    await page.keyboard.press("Control+KeyY");
    await waitForColour(page, corner, Black);
    assert.equal(page.url(), address);
    await endSession(session);
  });

  test("the page takes from the browser only the keys the editor uses", async () => {
    const session = await startEditor();
    const { page } = session;
    await waitForEditor(page);
    const keys = [
      { key: "z", code: "KeyZ", ctrlKey: true, taken: true },
      { key: "s", code: "KeyS", ctrlKey: true, taken: true },
      { key: "h", code: "KeyH", altKey: true, taken: true },
      { key: "2", code: "Digit2", altKey: true, taken: true },
      { key: "ArrowLeft", code: "ArrowLeft", shiftKey: true, taken: true },
      { key: "F10", code: "F10", shiftKey: true, taken: true },
      { key: "ContextMenu", code: "ContextMenu", taken: true },
      { key: " ", code: "Space", taken: true },
      { key: "3", code: "Digit3", taken: true },
      { key: "a", code: "KeyA", taken: false },
      { key: "F10", code: "F10", taken: false },
      { key: "F5", code: "F5", taken: false },
      { key: "F12", code: "F12", taken: false },
      { key: "Tab", code: "Tab", taken: false },
      { key: "r", code: "KeyR", ctrlKey: true, taken: false },
      { key: "l", code: "KeyL", ctrlKey: true, taken: false },
      { key: "ArrowLeft", code: "ArrowLeft", altKey: true, taken: false },
      // Last, for the name field it opens takes only what types the name.
      { key: "F2", code: "F2", taken: true },
    ];
    await assertKeysTaken(page, keys);
    await endSession(session);
  });

  test("keys typed while the canvas has no focus do not reach the editor", async () => {
    const session = await startEditor();
    const { page } = session;
    await waitForEditor(page);
    await clickAt(page, ...FileNameField);
    await waitForColour(page, regionPoints(130, 199, 190, 197), White);
    await page.evaluate(() => document.getElementById("screen").blur());
    await page.keyboard.type("zz");
    await page.evaluate(() => document.getElementById("screen").focus());
    await page.keyboard.type("ok");
    await page.keyboard.press("Enter");
    const saved = await saveAndDownload(page);
    assert.equal(saved.name, "OK.PAS");
    await endSession(session);
  });

  // A busy page delivers what arrived meanwhile in one task: every click acts once, and no key of
  // a burst is lost. The same input made slowly, in another page, is what it must look like.
  async function doubleClickSaveThenTypeName({ batched }) {
    const session = await startEditor();
    const { page } = session;
    await waitForEditor(page);
    const downloads = [];
    page.on("download", (download) => downloads.push(download));
    const [saveX, saveY] = await pagePointOf(page, ...SaveButton);
    const click = ["pointerdown", "pointerup"].map((type) => ({
      type, init: { clientX: saveX, clientY: saveY, button: 0, pointerType: "mouse" },
    }));
    await dispatchOnCanvas(page, [...click, ...click], { batched });
    const end = Date.now() + 5000;
    while (downloads.length < 2 && Date.now() < end) {
      await page.waitForTimeout(20);
    }
    assert.deepEqual(downloads.map((download) => download.suggestedFilename()),
      ["CURSOR.PAS", "CURSOR.PAS"]);
    await moveTo(page, ...RestingPlace);
    // Save raised again: its top edge lit.
    await waitForColour(page, [[30, 20]], White);

    await clickAt(page, ...FileNameField);
    await waitForColour(page, regionPoints(130, 199, 190, 197), White);
    const letters = [..."abcdefghijklmnopqrstuvwxyz"].map((key) => [key, "Key" + key.toUpperCase()]);
    const keys = [...letters, ["Enter", "Enter"]].map(([key, code]) => ({
      type: "keydown", init: { key, code },
    }));
    await dispatchOnCanvas(page, keys, { batched });
    const saved = await saveAndDownload(page);
    assert.equal(saved.name, "ABCDEFGZ.PAS");
    await moveTo(page, ...RestingPlace);
    const seen = await pageAsSeen(page);
    const files = [];
    for (const download of downloads) {
      const bytes = await readFile(await download.path());
      files.push([download.suggestedFilename(), bytes.toString("latin1")]);
    }
    await endSession(session);
    return { ...seen, downloads: files };
  }

  test("a double click and a key burst dispatched within one task act as if made slowly", async () => {
    const batched = await doubleClickSaveThenTypeName({ batched: true });
    const slow = await doubleClickSaveThenTypeName({ batched: false });
    assert.deepEqual(batched.downloads.map(([name]) => name),
      ["CURSOR.PAS", "CURSOR.PAS", "ABCDEFGZ.PAS"]);
    assertSeenAlike(batched, slow, "batched against slow");
  });

  test("a Save that cannot write downloads nothing and shows the name in light red", async () => {
    const session = await startEditor();
    const { page, consoleLines } = session;
    await waitForEditor(page);
    await saveAndDownload(page);
    // The saved file made read-only in the page's file system, as on a disk.
    await page.evaluate(() => FS.chmod("/CURSOR.PAS", 0o444));
    let downloads = 0;
    page.on("download", () => ++downloads);
    await clickAt(page, ...SaveButton);
    const lightRed = 12;
    // The "C" of CURSOR.PAS: its left column is drawn from top to bottom.
    await waitForColour(page, [[121, 193], [121, 194]], lightRed);
    await page.waitForTimeout(300);
    assert.equal(downloads, 0);
    assert.ok(consoleLines.includes("Could not save CURSOR.PAS: Permission denied"));
    await endSession(session);
  });

  test("Exit clears the canvas, says the program ended, and the editor starts again", async () => {
    const session = await startEditor();
    const { page } = session;
    await waitForEditor(page);
    await clickAt(page, ...cellCentre(0, 0));
    await clickAt(page, ...ExitButton);
    await page.locator("#ended").waitFor({ state: "visible" });
    assert.equal(await page.locator("#ended .ended").innerText(), "Program ended.");
    const everywhere = [];
    for (let y = 2; y < 200; y += 13) {
      for (let x = 2; x < 320; x += 13) {
        everywhere.push([x, y]);
      }
    }
    assert.ok((await picturePixels(page, everywhere)).every((c) => c === Black));
    await page.locator("#restart").click();
    await waitForEditor(page);
    assert.equal(await page.locator("#ended").isVisible(), false);
    await moveTo(page, ...RestingPlace);
    // A fresh start: the cell painted before Exit is empty again, and Save still works.
    await waitForColour(page, [cellCentre(0, 0)], LightGrey);
    const saved = await saveAndDownload(page);
    assert.equal(saved.bytes.toString("latin1"), allTranspPascal());
    await endSession(session);
  });

  test("a click beside the picture while a name is typed keeps the keys for the editor", async () => {
    const session = await startEditor();
    const { page } = session;
    await waitForEditor(page);
    const canvas = await page.locator("#screen").boundingBox();
    const beside = [
      [canvas.x - 40, canvas.y + canvas.height / 2],
      [canvas.x + canvas.width / 2, 10],
    ];
    for (const [x, y] of beside) {
      await clickAt(page, ...FileNameField);
      await waitForColour(page, regionPoints(130, 199, 190, 197), White);
      await page.mouse.click(x, y);
      await page.keyboard.type("ok");
      await page.keyboard.press("Enter");
      const saved = await saveAndDownload(page);
      assert.equal(saved.name, "OK.PAS", `after a click at ${x}, ${y}`);
    }
    await endSession(session);
  });

  test("the driver's pointer is the browser's own over the canvas and never drawn into the picture, off it or back on it", async () => {
    const session = await startEditor();
    const { page } = session;
    await waitForEditor(page);
    // The left edge of the picture at row 100, where the driver's pointer stops when the mouse
    // leaves, and the places the mouse rests on, as they are under no pointer.
    const places = [...regionPoints(0, 5, 100, 108), ...regionPoints(200, 205, 100, 108)];
    const bare = await picturePixels(page, places);
    await moveTo(page, 200, 100);
    await waitForArrowPointer(page);
    assert.deepEqual(await picturePixels(page, places), bare);
    const canvas = await page.locator("#screen").boundingBox();
    const [, rowY] = await pagePointOf(page, 0, 100);
    await page.mouse.move(canvas.x - 30, rowY, { steps: 4 });
    await moveTo(page, 200, 100);
    await waitForArrowPointer(page);
    assert.deepEqual(await picturePixels(page, places), bare);
    await endSession(session);
  });

  test("Test shows the grid's shape as the browser's pointer over the canvas, and its end the arrow again", async () => {
    const session = await startEditor();
    const { page } = session;
    await waitForEditor(page);
    await clickAt(page, ...cellCentre(2, 3));
    await waitForColour(page, [cellCentre(2, 3)], Black);
    await moveTo(page, ...RestingPlace);
    await waitForArrowPointer(page);
    const underPointer = regionPoints(300, 315, 100, 115);
    const bare = await picturePixels(page, underPointer);
    await page.keyboard.press("Alt+KeyT");
    const painted = [...Array(16)].map((_, row) => (row === 3 ? "..K............." : ".".repeat(16)));
    await waitForCanvasPointer(page, painted);
    assert.deepEqual(await picturePixels(page, underPointer), bare);
    await page.keyboard.press("Alt+KeyT");
    await waitForArrowPointer(page);
    await endSession(session);
  });

  test("after Exit the message and the button fit in an 800 x 600 window", async () => {
    const session = await openEditor(suite.browser, suite.url, { viewport: { width: 800, height: 600 } });
    const { page } = session;
    await waitForEditor(page);
    await clickAt(page, ...ExitButton);
    await page.locator("#ended").waitFor({ state: "visible" });
    // Clear of the window's edges, not touching them, and nothing of the page below the window.
    const margin = 8;
    for (const part of ["#ended .ended", "#restart"]) {
      const box = await page.locator(part).boundingBox();
      assert.ok(
        box.x >= margin && box.y >= margin &&
          box.x + box.width <= 800 - margin && box.y + box.height <= 600 - margin,
        `${part} is not clear inside the window: ${JSON.stringify(box)}`,
      );
    }
    const pageHeight = await page.evaluate(() => document.documentElement.scrollHeight);
    assert.ok(pageHeight <= 600, `the page runs ${pageHeight - 600} pixels past the window`);
    await page.locator("#restart").click();
    await waitForEditor(page);
    await endSession(session);
  });

  // The renderer's busy time, from its own task accounting, over a few seconds.
  async function busyShare(page, cdp, ms) {
    const taskSeconds = async () =>
      (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration")
        .value;
    const before = await taskSeconds();
    const start = Date.now();
    await page.waitForTimeout(ms);
    return ((await taskSeconds()) - before) / ((Date.now() - start) / 1000);
  }

  test("a held button that does not move costs what idle costs", async () => {
    const session = await startEditor();
    const { page, context } = session;
    await waitForEditor(page);
    const cdp = await context.newCDPSession(page);
    await cdp.send("Performance.enable");
    await moveTo(page, ...cellCentre(7, 7));
    await waitForArrowPointer(page);
    const idle = await busyShare(page, cdp, 3000);
    await page.mouse.down();
    await moveTo(page, ...cellCentre(9, 8));
    await waitForColour(page, [cellCentre(7, 7), cellCentre(9, 8)], Black);
    const held = await busyShare(page, cdp, 3000);
    await page.mouse.up();
    assert.ok(held < 0.005 + 2 * idle,
      `held ${(100 * held).toFixed(2)} % of a core, idle ${(100 * idle).toFixed(2)} %`);
    await endSession(session);
  });

  const loadFailures = [
    {
      what: "without WebAssembly",
      beforeLoad: (page) => page.addInitScript(() => delete window.WebAssembly),
      sentence: /^The editor could not start: this browser does not run WebAssembly\.$/,
    },
    {
      what: "when the program file is missing",
      beforeLoad: (page) =>
        page.route("**/cursor-editor.wasm", (route) => route.fulfill({ status: 404, body: "" })),
      sentence: /^The editor could not start: cursor-editor\.wasm could not be loaded \(HTTP 404\b[^)]*\)\.$/,
    },
    {
      what: "when the program file is damaged",
      beforeLoad: (page) =>
        page.route("**/cursor-editor.wasm", (route) =>
          route.fulfill({ contentType: "application/wasm", body: "<!doctype html>" }),
        ),
      sentence: /^The editor could not start: CompileError: WebAssembly\.instantiate\(\): .+\.$/,
    },
  ];
  for (const failure of loadFailures) {
    test(`${failure.what} the page says in one sentence that the editor could not start`, async () => {
      const session = await openEditor(suite.browser, suite.url, { beforeLoad: failure.beforeLoad });
      const { page, consoleLines } = session;
      const shown = page.locator("#failure");
      await shown.waitFor({ state: "visible", timeout: 5000 });
      const sentence = await shown.innerText();
      assert.match(sentence, failure.sentence);
      assert.ok(consoleLines.includes(sentence));
      assert.equal(await page.locator("#screen").isVisible(), false);
      assert.equal(await page.locator("#open").isVisible(), false);
      assert.deepEqual(session.errors.filter((line) => !/status of 404/.test(line)), []);
      await session.context.close();
    });
  }

  const failures = [
    {
      what: "a page without the canvas",
      line: "What a piece of crap hardware you got!",
      beforeLoad: (page) =>
        page.route("**/index.html", async (route) => {
          const response = await route.fetch();
          const body = (await response.text()).replace(/<canvas[^>]*><\/canvas>/, "");
          await route.fulfill({ response, body });
        }),
      path: "index.html",
    },
    {
      what: "a page that reports no pointing device",
      line: "Sorry! Rasterkin Cursor Editor requires a rodent",
      beforeLoad: (page) =>
        page.addInitScript(() => {
          const matchMedia = window.matchMedia.bind(window);
          window.matchMedia = (query) =>
            query.replace(/\s/g, "") === "(any-pointer:none)"
              ? { matches: true, media: query }
              : matchMedia(query);
        }),
      path: "",
    },
  ];
  for (const failure of failures) {
    test(`on ${failure.what} the start-up failure line replaces the canvas`, async () => {
      const session = await openEditor(suite.browser, suite.url + failure.path, {
        beforeLoad: failure.beforeLoad,
      });
      const { page, consoleLines } = session;
      const shown = page.locator("#failure");
      await shown.waitFor({ state: "visible" });
      assert.equal(await shown.innerText(), failure.line);
      assert.ok(consoleLines.includes(failure.line));
      assert.equal(await page.locator("#screen").isVisible(), false);
      await endSession(session);
    });
  }
});
