// The page as keyboards, phones, slow lines and an offline browser meet it: Tab leaves the canvas
// and only the editor's keys are taken, a finger and a pen paint, the on-screen keyboard's text
// names the file, leaving with unkept changes asks, the load shows its progress, a page without
// JavaScript or without the program says so, a new pixel ratio gives the pixels a page started at
// it has, the pointer is drawn in the display's pixels, a touch held still sets the hot spot, and
// a reload works offline. On a phone the README's arrow is made with fingers alone, and from the
// keyboard alone every control works.
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { describe, test } from "node:test";

import {
  FileNameField,
  LightGrey,
  RestingPlace,
  Black,
  canvasPixels,
  cellCentre,
  clickAt,
  endSession,
  moveTo,
  openEditor,
  pagePointOf,
  picturePixels,
  regionPoints,
  SaveButton,
  saveAndDownload,
  serveForSuite,
  startServer,
  waitForArrowPointer,
  waitForColour,
  waitForEditor,
  waitForPixels,
  waitForShape,
  White,
  phone,
  waitUntil,
} from "./page_session.js";
import { arrowShape, readmeArrowFiles, readmeShownFile, withCrLf } from "./readme_files.js";

// Once a tap on the name gave the on-screen keyboard's field the focus, types the text there as
// that keyboard does and ends it with Enter, which gives the canvas the keys again.
async function typeOnScreenKeyboard(page, text) {
  await waitUntil(page, () => document.activeElement.id === "keys", null,
    "focused the on-screen keyboard's field");
  await page.keyboard.insertText(text);
  await page.keyboard.press("Enter");
  await waitUntil(page, () => document.activeElement.id === "screen", null,
    "gave the canvas the keys again");
}

// Whether keydown of each key on the focused element is taken from the browser.
function keysTaken(page, keys) {
  return page.evaluate((list) =>
    list.map(([key, code, ctrlKey]) =>
      !document.activeElement.dispatchEvent(
        new KeyboardEvent("keydown", { key, code, ctrlKey, bubbles: true, cancelable: true }),
      ),
    ), keys);
}

const browserKeys = [
  ["Tab", "Tab", false],
  ["F1", "F1", false],
  ["F5", "F5", false],
  ["F12", "F12", false],
  ["r", "KeyR", true],
  ["l", "KeyL", true],
  ["f", "KeyF", true],
];
const typingKeys = [
  ["Escape", "Escape", false],
  ["Backspace", "Backspace", false],
  ["a", "KeyA", false],
];

const LightRed = 12;

// A finger drag through the browser's own input, from the first page point through the others.
async function touchDrag(cdp, [first, ...rest]) {
  const touch = ([x, y]) => [{ x, y, id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: touch(first) });
  for (const point of rest) {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: touch(point) });
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// A drag over row 3 from column 1 to 6 by touch or pen, through the browser's own input.
async function dragAcrossRow(page, cdp, kind) {
  const points = [];
  for (let col = 1; col <= 6; ++col) {
    points.push(await pagePointOf(page, ...cellCentre(col, 3)));
  }
  if (kind === "touch") {
    await touchDrag(cdp, points);
    return;
  }
  const [first, ...rest] = points;
  const pen = (type, [x, y], extra = {}) =>
    cdp.send("Input.dispatchMouseEvent", { type, x, y, pointerType: "pen", ...extra });
  await pen("mousePressed", first, { button: "left", buttons: 1, clickCount: 1 });
  for (const point of rest) {
    await pen("mouseMoved", point, { button: "left", buttons: 1 });
  }
  await pen("mouseReleased", rest.at(-1), { button: "left", buttons: 0, clickCount: 1 });
}

// Each row's runs of cells of one colour, K or W, as { colour, row, from, to } columns.
function colourRuns(rows) {
  const runs = [];
  rows.forEach((cells, row) => {
    for (let from = 0; from < cells.length; ) {
      let to = from;
      while (to + 1 < cells.length && cells[to + 1] === cells[from]) {
        ++to;
      }
      if (cells[from] !== ".") {
        runs.push({ colour: cells[from], row, from, to });
      }
      from = to + 1;
    }
  });
  return runs;
}

const colourRadios = { K: [270, 135], W: [270, 147] };
const gridColours = { K: Black, W: White };

async function tap(page, x, y) {
  await page.touchscreen.tap(...(await pagePointOf(page, x, y)));
}

describe("the page on keyboards, phones, slow lines and offline", () => {
  const suite = serveForSuite();

  test("Tab leaves the canvas for Open… and Shift+Tab comes back; only typing keys are taken, and only in the name", async () => {
    const session = await openEditor(suite.browser, suite.url);
    const { page } = session;
    await waitForEditor(page);
    await clickAt(page, ...RestingPlace);
    const focused = () => page.evaluate(() => document.activeElement.id);
    assert.equal(await focused(), "screen");
    await page.keyboard.press("Tab");
    assert.equal(await focused(), "open");
    await page.keyboard.press("Shift+Tab");
    assert.equal(await focused(), "screen");
    assert.deepEqual(await keysTaken(page, [...browserKeys, ...typingKeys]),
      [...browserKeys, ...typingKeys].map(() => false));
    await clickAt(page, ...FileNameField);
    await waitForColour(page, regionPoints(130, 199, 190, 197), 15);
    assert.deepEqual(await keysTaken(page, [...browserKeys, ...typingKeys]),
      [...browserKeys.map(() => false), ...typingKeys.map(() => true)]);
    await endSession(session);
  });

  test("from the keyboard alone every control is reached in order, works, and Shift+Tab comes back to the canvas", async () => {
    const session = await openEditor(suite.browser, suite.url);
    const { page } = session;
    await waitForEditor(page);
    const focused = () => page.evaluate(() => document.activeElement.id);
    const controls = ["open", "undo", "redo", "download-as"];
    // Every control the page shows; the on-screen keyboard's field is the canvas's helper.
    assert.deepEqual(await page.evaluate(() =>
      [...document.querySelectorAll("a[href], button, input, select, textarea")]
        .filter((control) => control.id !== "keys" && control.checkVisibility())
        .map((control) => control.id)), controls);
    assert.equal(await focused(), "screen");
    for (const id of controls) {
      await page.keyboard.press("Tab");
      assert.equal(await focused(), id);
    }
    for (const id of [...controls.slice(0, -1).reverse(), "screen"]) {
      await page.keyboard.press("Shift+Tab");
      assert.equal(await focused(), id);
    }

    // From the canvas again to each control in turn, as each action gives the canvas the keys.
    const tabTo = async (id) => {
      assert.equal(await focused(), "screen");
      do {
        await page.keyboard.press("Tab");
        assert.ok(controls.includes(await focused()), `never reached ${id}`);
      } while ((await focused()) !== id);
    };
    await tabTo("open");
    const chooser = page.waitForEvent("filechooser", { timeout: 5000 });
    // Through the locator, whose look-up lets the browser start catching the chooser first.
    await page.locator("#open").press("Enter");
    const file = readmeArrowFiles[0];
    await (await chooser).setFiles({
      name: file.fileName,
      mimeType: "text/plain",
      buffer: Buffer.from(readmeShownFile(file)),
    });
    await waitForShape(page, arrowShape());
    await waitUntil(page, () => document.activeElement.id === "screen", null,
      "gave the canvas the keys again");

    // The arrow's tip, black, painted white with the keys and taken back with Undo.
    const tip = [cellCentre(0, 0)];
    for (const key of ["ArrowRight", "2", "Space"]) {
      await page.keyboard.press(key);
    }
    await waitForColour(page, tip, White);
    await tabTo("undo");
    await page.keyboard.press("Enter");
    await waitForColour(page, tip, Black);
    await tabTo("redo");
    await page.keyboard.press("Enter");
    await waitForColour(page, tip, White);

    await tabTo("download-as");
    const downloaded = page.waitForEvent("download", { timeout: 5000 });
    for (const key of ["Alt+ArrowDown", "ArrowDown", "ArrowDown", "Enter"]) {
      await page.keyboard.press(key);
    }
    assert.equal((await downloaded).suggestedFilename(), "ARROW.xcursor");
    assert.equal(await focused(), "screen");
    await endSession(session);
  });

  for (const kind of ["touch", "pen"]) {
    test(`on a phone the canvas fills the width and a ${kind} drag paints the cells it crosses`, async () => {
      const session = await openEditor(suite.browser, suite.url, phone);
      const { page, context } = session;
      await waitForEditor(page);
      const box = await page.locator("#screen").boundingBox();
      assert.equal(Math.round(box.width), 390);
      const cdp = await context.newCDPSession(page);
      await dragAcrossRow(page, cdp, kind);
      const crossed = [1, 2, 3, 4, 5, 6].map((col) => cellCentre(col, 3));
      await waitForColour(page, crossed, Black);
      assert.deepEqual(await picturePixels(page, [cellCentre(0, 3), cellCentre(7, 3)]), [7, 7]);
      await endSession(session);
    });
  }

  test("a tap on the name opens the on-screen keyboard, and its text names the file", async () => {
    const session = await openEditor(suite.browser, suite.url, phone);
    const { page } = session;
    await waitForEditor(page);
    await page.touchscreen.tap(...(await pagePointOf(page, ...FileNameField)));
    await typeOnScreenKeyboard(page, "arrow");
    const saved = await saveAndDownload(page);
    assert.equal(saved.name, "ARROW.PAS");
    await endSession(session);
  });

  test("on a phone the README's arrow is painted with finger drags, named on the on-screen keyboard and saved", async () => {
    const session = await openEditor(suite.browser, suite.url, phone);
    const { page, context } = session;
    await waitForEditor(page);
    const cdp = await context.newCDPSession(page);
    for (const colour of ["K", "W"]) {
      await tap(page, ...colourRadios[colour]);
      for (const run of colourRuns(arrowShape()).filter((r) => r.colour === colour)) {
        const cells = [];
        for (let col = run.from; col <= run.to; ++col) {
          cells.push(cellCentre(col, run.row));
        }
        await touchDrag(cdp, await Promise.all(cells.map((cell) => pagePointOf(page, ...cell))));
        await waitForColour(page, cells, gridColours[colour]);
      }
    }
    await tap(page, ...FileNameField);
    await typeOnScreenKeyboard(page, "arrow");
    const downloaded = page.waitForEvent("download", { timeout: 5000 });
    await tap(page, ...SaveButton);
    const download = await downloaded;
    assert.equal(download.suggestedFilename(), "ARROW.PAS");
    assert.equal((await readFile(await download.path())).toString("latin1"),
      withCrLf(readmeShownFile(readmeArrowFiles[0])));
    await endSession(session);
  });

  test("a reload asks while the grid holds unsaved changes, and not once they are saved", async () => {
    const session = await openEditor(suite.browser, suite.url);
    const { page } = session;
    const dialogs = [];
    page.on("dialog", (dialog) => {
      dialogs.push(dialog.type());
      dialog.accept();
    });
    await waitForEditor(page);
    await page.reload();
    await waitForEditor(page);
    assert.deepEqual(dialogs, []);
    await clickAt(page, ...cellCentre(2, 2));
    await moveTo(page, ...RestingPlace);
    await waitForColour(page, [cellCentre(2, 2)], Black);
    await page.reload();
    await waitForEditor(page);
    assert.deepEqual(dialogs, ["beforeunload"]);
    await clickAt(page, ...cellCentre(2, 2));
    await waitForColour(page, [cellCentre(2, 2)], Black);
    await saveAndDownload(page);
    await page.reload();
    await waitForEditor(page);
    assert.deepEqual(dialogs, ["beforeunload"]);
    // A hot spot set after the last Save is unkept work too.
    await clickAt(page, ...cellCentre(2, 2));
    await waitForColour(page, [cellCentre(2, 2)], Black);
    await saveAndDownload(page);
    const [markX, markY] = await pagePointOf(page, ...cellCentre(2, 2));
    await page.mouse.click(markX, markY, { button: "right" });
    await moveTo(page, ...RestingPlace);
    await waitForColour(page, [cellCentre(2, 2)], LightRed);
    await page.reload();
    await waitForEditor(page);
    assert.deepEqual(dialogs, ["beforeunload", "beforeunload"]);
    await endSession(session);
  });

  test("on a slow line the page shows the program's bytes arriving", async () => {
    const slow = await startServer({ slowProgram: true });
    const session = await openEditor(suite.browser, slow.url);
    const { page } = session;
    await waitUntil(page, () => {
      const bar = document.getElementById("load-progress");
      return bar.value > 0 && bar.value < bar.max && /of \d+ KB/.test(
        document.getElementById("load-bytes").textContent);
    }, null, "showed part of the program received");
    await waitForEditor(page);
    assert.equal(await page.locator("#loading").isVisible(), false);
    await session.context.close();
    slow.server.close();
  });

  // On a phone too, whose controls as page buttons would do nothing either.
  test("without JavaScript the page says the editor needs it", async () => {
    for (const device of [{}, phone]) {
      const session = await openEditor(suite.browser, suite.url, {
        ...device,
        contextOptions: { ...device.contextOptions, javaScriptEnabled: false },
      });
      const { page } = session;
      assert.match(await page.locator("noscript > p").innerText(),
        /needs JavaScript/);
      assert.equal(await page.locator("#screen").isVisible(), false);
      assert.equal(await page.locator("#touch-controls").isVisible(), false);
      await session.context.close();
    }
  });

  test("when the program's script cannot be loaded the page says so", async () => {
    const session = await openEditor(suite.browser, suite.url, {
      beforeLoad: (page) =>
        page.route("**/cursor-editor.js", (route) => route.fulfill({ status: 404, body: "" })),
    });
    const { page } = session;
    const shown = page.locator("#failure");
    await shown.waitFor({ state: "visible", timeout: 5000 });
    assert.equal(await shown.innerText(),
      "The editor could not start: cursor-editor.js could not be loaded.");
    assert.equal(await page.locator("#screen").isVisible(), false);
    await session.context.close();
  });

  test("a change of the pixel ratio alone gives the canvas the pixels of a page started at that ratio", async () => {
    const ratio = 1.5;
    const viewport = { width: 1000, height: 800 };
    const started = await openEditor(suite.browser, suite.url, {
      viewport, contextOptions: { deviceScaleFactor: ratio },
    });
    await waitForEditor(started.page);
    await moveTo(started.page, ...RestingPlace);
    await waitForArrowPointer(started.page);
    const expected = await canvasPixels(started.page);
    await endSession(started);

    const session = await openEditor(suite.browser, suite.url, { viewport });
    const { page, context } = session;
    await waitForEditor(page);
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setDeviceMetricsOverride", {
      ...viewport, deviceScaleFactor: ratio, mobile: false,
    });
    // The emulated ratio tells no media query listener; a move wakes the editor to see it.
    await moveTo(page, ...RestingPlace);
    await waitUntil(page, (r) => {
      const canvas = document.getElementById("screen");
      return canvas.width === Math.round(canvas.getBoundingClientRect().width * r);
    }, ratio, "gave the canvas the new ratio's pixels");
    await waitForArrowPointer(page);
    assert.deepEqual(await canvasPixels(page), expected);
    await endSession(session);
  });

  test("at a pixel ratio of 2 the pointer over the canvas is drawn in the display's pixels, each one black, white or clear", async () => {
    const session = await openEditor(suite.browser, suite.url, {
      viewport: { width: 1000, height: 800 }, contextOptions: { deviceScaleFactor: 2 },
    });
    const { page } = session;
    await waitForEditor(page);
    await moveTo(page, ...RestingPlace);
    const seen = await waitForArrowPointer(page);
    assert.equal(seen.resolution, 2);
    assert.ok(Math.abs(seen.imageWidth - 2 * 16 * seen.cellWidth) <= 2, `${seen.imageWidth} px wide`);
    assert.ok(Math.abs(seen.imageHeight - 2 * 16 * seen.cellHeight) <= 2, `${seen.imageHeight} px high`);
    assert.equal(seen.blends, 0);
    await endSession(session);
  });

  test("a touch held still on a cell sets the hot spot there and paints nothing", async () => {
    const session = await openEditor(suite.browser, suite.url, phone);
    const { page, context } = session;
    await waitForEditor(page);
    const cdp = await context.newCDPSession(page);
    const [col, row] = [5, 7];
    const [x, y] = await pagePointOf(page, ...cellCentre(col, row));
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y, id: 1 }] });
    // The mark's top-left pixel and the cell's corner outside it, both clear of the pointer.
    const [cx, cy] = cellCentre(col, row);
    await waitForColour(page, [[cx - 1, cy - 1]], LightRed);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    assert.deepEqual(await picturePixels(page, [[cx - 1, cy - 1], [cx - 2, cy - 2]]),
      [LightRed, LightGrey]);
    await endSession(session);
  });

  test("after the first visit a reload without the network shows the editor", async () => {
    const session = await openEditor(suite.browser, suite.url, {
      contextOptions: { serviceWorkers: "allow" },
    });
    const { page, context } = session;
    await waitForEditor(page);
    await waitUntil(page, () => navigator.serviceWorker.controller !== null, null,
      "came under the service worker", 10000);
    await context.setOffline(true);
    await page.reload();
    await waitForEditor(page);
    await context.setOffline(false);
    await session.context.close();
  });
});
