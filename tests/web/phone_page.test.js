// The page on phones and small windows: the canvas keeps the box it is given from the start, the
// page fits the window without scrolling, a drag turned with the phone loses no cell, Test shows
// the shape under a finger and the next tap ends it, a press held on a push button or a colour
// stays a left press, and the controls come also as buttons large enough for a finger.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import {
  Black,
  LightGrey,
  SaveButton,
  White,
  cellCentre,
  endSession,
  openEditor,
  pagePointOf,
  picturePixels,
  serveForSuite,
  startServer,
  waitForColour,
  waitForEditor,
  phone,
} from "./page_session.js";

// Keeps the layout shifts the page sees from the start of its load. No test input comes before
// they are read, so all count, though headless Chromium marks some as after input.
const keepLayoutShifts = (page) =>
  page.addInitScript(() => {
    window.layoutShifts = [];
    new PerformanceObserver((list) => {
      window.layoutShifts.push(...list.getEntries().map((entry) => entry.value));
    }).observe({ type: "layout-shift", buffered: true });
  });

describe("the page on phones and small windows", () => {
  const suite = serveForSuite();

  // On a slow line, so that the page is drawn while the program's code arrives.
  test("on a phone the canvas keeps its box from the start: the layout shift is under 0.1", async () => {
    const { server, url } = await startServer({ slowProgram: true });
    const session = await openEditor(suite.browser, url, { ...phone, beforeLoad: keepLayoutShifts });
    const { page } = session;
    await waitForEditor(page, 15000);
    server.close();
    // A frame after the editor is up, for the shifts of its last layout to be reported.
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
    const shift = await page.evaluate(() => window.layoutShifts.reduce((sum, value) => sum + value, 0));
    assert.ok(shift < 0.1, `layout shift ${shift}`);
    await endSession(session);
  });

  for (const viewport of [{ width: 600, height: 400 }, { width: 568, height: 320 },
                          { width: 390, height: 844 }, { width: 844, height: 390 },
                          { width: 800, height: 600 }, { width: 1280, height: 960 }]) {
    test(`a ${viewport.width} x ${viewport.height} window shows the whole page without scrolling`, async () => {
      const session = await openEditor(suite.browser, suite.url, { viewport });
      const { page } = session;
      await waitForEditor(page);
      const sizes = await page.evaluate(() => ({
        width: document.documentElement.scrollWidth,
        height: document.documentElement.scrollHeight,
        scrolled: window.scrollY,
      }));
      assert.deepEqual(sizes, { width: viewport.width, height: viewport.height, scrolled: 0 });
      await endSession(session);
    });
  }

  // A finger held still on a control, through the browser's own input, for longer than a press
  // held to set the hot spot: the holding is the user's, not a wait for the page.
  async function holdOn(page, cdp, x, y) {
    const [px, py] = await pagePointOf(page, x, y);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: px, y: py, id: 1 }] });
    await page.waitForTimeout(800);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }

  test("a press held on Save saves, and one held on a colour picks it", async () => {
    const session = await openEditor(suite.browser, suite.url, phone);
    const { page, context } = session;
    await waitForEditor(page);
    const cdp = await context.newCDPSession(page);
    const downloaded = page.waitForEvent("download", { timeout: 5000 });
    await holdOn(page, cdp, ...SaveButton);
    assert.equal((await downloaded).suggestedFilename(), "CURSOR.PAS");
    // White's radio button, then a tap on a cell paints it white.
    await holdOn(page, cdp, 270, 147);
    await page.touchscreen.tap(...(await pagePointOf(page, ...cellCentre(5, 5))));
    await waitForColour(page, [cellCentre(5, 5)], White);
    await endSession(session);
  });

  // The cells of the image shown over the canvas to a touch screen, 16 x 16 read at their centres:
  // K black, W white, '.' clear, '?' other.
  function touchPointerRows(page) {
    return page.evaluate(async () => {
      const shown = document.getElementById("touch-pointer");
      await shown.decode();
      const reader = document.createElement("canvas");
      reader.width = shown.naturalWidth;
      reader.height = shown.naturalHeight;
      const context = reader.getContext("2d");
      context.drawImage(shown, 0, 0);
      const data = context.getImageData(0, 0, reader.width, reader.height).data;
      const rows = [];
      for (let row = 0; row < 16; ++row) {
        let line = "";
        for (let col = 0; col < 16; ++col) {
          const x = Math.floor(((col + 0.5) * reader.width) / 16);
          const y = Math.floor(((row + 0.5) * reader.height) / 16);
          const [r, g, b, a] = data.slice(4 * (y * reader.width + x), 4 * (y * reader.width + x) + 4);
          line += a === 0 ? "." : r + g + b === 0 ? "K" : r + g + b === 765 ? "W" : "?";
        }
        rows.push(line);
      }
      return rows;
    });
  }

  test("on a touch screen Test shows the shape over the canvas, and the tap that ends it paints nothing", async () => {
    const session = await openEditor(suite.browser, suite.url, phone);
    const { page } = session;
    await waitForEditor(page);
    const tapAt = async (x, y) => page.touchscreen.tap(...(await pagePointOf(page, x, y)));
    await tapAt(...cellCentre(2, 3));
    await waitForColour(page, [cellCentre(2, 3)], Black);
    await tapAt(30, 56);
    const image = page.locator("#touch-pointer");
    await image.waitFor({ state: "visible", timeout: 5000 });
    const painted = [...Array(16)].map((_, row) => (row === 3 ? "..K............." : ".".repeat(16)));
    assert.deepEqual(await touchPointerRows(page), painted);
    await tapAt(...cellCentre(8, 8));
    await image.waitFor({ state: "hidden", timeout: 5000 });
    assert.deepEqual(await picturePixels(page, [cellCentre(8, 8)]), [LightGrey]);
    await tapAt(...cellCentre(8, 8));
    await waitForColour(page, [cellCentre(8, 8)], Black);
    await endSession(session);
  });

  // Polls until the page's live region says the text.
  const waitToSay = (page, text) =>
    page.waitForFunction((wanted) => document.getElementById("spoken").textContent === wanted,
      text, { timeout: 5000, polling: 20 });

  const controlIds = ["colour-black", "colour-white", "colour-transp", "colour-invert",
                      "source-pascal", "source-c", "source-fortran", "source-basic", "save",
                      "clear", "test", "exit", "name"];

  // Phones upright and turned: the buttons are there whole, clear of the canvas and of each
  // other, and the page still fits the screen.
  for (const viewport of [{ width: 568, height: 320 }, { width: 640, height: 360 },
                          { width: 390, height: 844 }, { width: 844, height: 390 }]) {
    test(`a ${viewport.width} x ${viewport.height} touch screen has the controls' buttons, and the page fits it`, async () => {
      const session = await openEditor(suite.browser, suite.url, { ...phone, viewport });
      const { page } = session;
      await waitForEditor(page);
      const boxes = await page.evaluate((ids) =>
        ["screen", ...ids].map((id) => {
          const r = document.getElementById(id).getBoundingClientRect();
          return { id, left: r.left, top: r.top, right: r.right, bottom: r.bottom };
        }), controlIds);
      const sizes = await page.evaluate(() => ({
        width: document.documentElement.scrollWidth,
        height: document.documentElement.scrollHeight,
      }));
      assert.deepEqual(sizes, { width: viewport.width, height: viewport.height });
      for (const box of boxes.slice(1)) {
        const what = `#${box.id}: ${JSON.stringify(box)}`;
        assert.ok(box.right - box.left >= 44 && box.bottom - box.top >= 44, what);
        assert.ok(box.left >= 0 && box.top >= 0 && box.right <= viewport.width &&
                  box.bottom <= viewport.height, what);
      }
      boxes.forEach((a, i) => boxes.slice(i + 1).forEach((b) => {
        const overlap = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
        assert.ok(!overlap, `#${a.id} and #${b.id} overlap`);
      }));
      await page.locator("#colour-white").tap();
      await waitToSay(page, "Paint colour white.");
      await endSession(session);
    });
  }

  test("on a phone the picture's controls are also buttons of at least 44 CSS pixels that act as they do", async () => {
    const session = await openEditor(suite.browser, suite.url, phone);
    const { page } = session;
    await waitForEditor(page);
    for (const id of controlIds) {
      const box = await page.locator(`#${id}`).boundingBox();
      assert.ok(box && box.width >= 44 && box.height >= 44, `#${id}: ${JSON.stringify(box)}`);
    }
    const tapButton = async (id) => page.locator(`#${id}`).tap();
    const tapCell = async (col, row) =>
      page.touchscreen.tap(...(await pagePointOf(page, ...cellCentre(col, row))));
    await tapButton("colour-white");
    await waitToSay(page, "Paint colour white.");
    await tapCell(4, 4);
    await waitForColour(page, [cellCentre(4, 4)], White);
    for (const [id, said] of [["colour-invert", "Paint colour inverted."],
                              ["colour-transp", "Paint colour transparent."],
                              ["colour-black", "Paint colour black."],
                              ["source-fortran", "Language Fortran. File name CURSOR.FOR."],
                              ["source-basic", "Language Basic. File name CURSOR.BAS."],
                              ["source-pascal", "Language Pascal. File name CURSOR.PAS."],
                              ["source-c", "Language C. File name CURSOR.C."]]) {
      await tapButton(id);
      await waitToSay(page, said);
    }
    await tapButton("name");
    await page.waitForFunction(() => document.activeElement.id === "keys", null, { timeout: 5000 });
    // A button pressed while the name is typed types nothing into it.
    await tapButton("colour-invert");
    await page.waitForFunction(() => document.activeElement.id === "keys", null, { timeout: 5000 });
    await page.keyboard.insertText("ab");
    await page.keyboard.press("Enter");
    await waitToSay(page, "File name AB.C.");
    const downloaded = page.waitForEvent("download", { timeout: 5000 });
    await tapButton("save");
    assert.equal((await downloaded).suggestedFilename(), "AB.C");
    await tapButton("test");
    await page.locator("#touch-pointer").waitFor({ state: "visible", timeout: 5000 });
    await tapCell(8, 8);
    await page.locator("#touch-pointer").waitFor({ state: "hidden", timeout: 5000 });
    await tapButton("clear");
    await waitForColour(page, [cellCentre(4, 4)], LightGrey);
    await tapButton("exit");
    await page.locator("#ended").waitFor({ state: "visible", timeout: 5000 });
    assert.equal(await page.locator("#save").isDisabled(), true);
    await endSession(session);
  });

  // The phone turned while the finger moves, with a move that the browser delivers in the very
  // task of the resize, while the finger's press still waits to be told from a long press: the
  // places it held, taken as the page was laid out then, and the move keep their cells.
  test("a drag turned with the phone mid-stroke keeps every cell it crossed", async () => {
    const session = await openEditor(suite.browser, suite.url, phone);
    const { page, context } = session;
    await waitForEditor(page);
    const cdp = await context.newCDPSession(page);
    const touch = async (type, col) => {
      const [x, y] = await pagePointOf(page, ...cellCentre(col, 8));
      await cdp.send("Input.dispatchTouchEvent", { type, touchPoints: [{ x, y, id: 1 }] });
    };
    // The finger's pointer, for the move the resize brings.
    await page.evaluate(() => {
      window.addEventListener("pointerdown", (event) => {
        window.fingerId = event.pointerId;
      }, { once: true });
    });
    await touch("touchStart", 2);
    await touch("touchMove", 3);
    await page.evaluate(([x, y]) => {
      window.addEventListener("resize", () => {
        const canvas = document.getElementById("screen");
        const r = canvas.getBoundingClientRect();
        canvas.dispatchEvent(new PointerEvent("pointermove", {
          clientX: r.left + ((x + 0.5) * r.width) / 320, clientY: r.top + ((y + 0.5) * r.height) / 200,
          pointerId: window.fingerId, pointerType: "touch", button: -1, buttons: 1, isPrimary: true,
          bubbles: true,
        }));
      }, { once: true });
    }, cellCentre(4, 8));
    const before = await page.locator("#screen").boundingBox();
    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForFunction((width) =>
      document.getElementById("screen").getBoundingClientRect().width !== width, before.width,
      { timeout: 5000, polling: 20 });
    await touch("touchMove", 5);
    await touch("touchMove", 6);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    const crossed = [2, 3, 4, 5, 6].map((col) => cellCentre(col, 8));
    await waitForColour(page, crossed, Black);
    const others = [];
    for (let row = 0; row < 16; ++row) {
      for (let col = 0; col < 16; ++col) {
        if (row !== 8 || col < 2 || col > 6) {
          others.push(cellCentre(col, row));
        }
      }
    }
    assert.deepEqual(await picturePixels(page, others), others.map(() => LightGrey));
    await endSession(session);
  });
});

