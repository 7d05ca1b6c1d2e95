// The keys and the name as users meet them: after naming with F2 the keys are still the
// editor's wherever the mouse is, the first key after a paint stroke acts, the text of on-screen
// keyboards that compose words names the file once, and Test takes only the key that ends it.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import {
  Black,
  FileNameField,
  LightGrey,
  RestingPlace,
  White,
  cellCentre,
  clickAt,
  endSession,
  moveTo,
  openEditor,
  pagePointOf,
  regionPoints,
  serveForSuite,
  waitForArrowPointer,
  waitForCanvasPointer,
  waitForColour,
  waitForEditor,
  phone,
  waitUntil,
  assertKeysTaken,
} from "./page_session.js";

// The name Save last wrote in the page's file system, waited for.
async function savedName(page) {
  await waitUntil(page, () => FS.readdir(".").some((name) => name.endsWith(".PAS")), null,
    "saved a .PAS file");
  return page.evaluate(() => FS.readdir(".").filter((name) => name.endsWith(".PAS")));
}

// The name field is being edited once it shows nothing but its text cursor.
const nameFieldBlank = regionPoints(130, 199, 190, 197);

describe("keys and names in the page", () => {
  const suite = serveForSuite();

  test("after naming with F2 and Enter off the canvas the editor's keys still act", async () => {
    const session = await openEditor(suite.browser, suite.url);
    const { page } = session;
    await waitForEditor(page);
    await moveTo(page, 150, 100);
    await page.mouse.move(4, 4);
    await page.keyboard.press("F2");
    await waitForColour(page, nameFieldBlank, White);
    await page.keyboard.type("ab");
    await page.keyboard.press("Enter");
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("Space");
    await waitForColour(page, [cellCentre(0, 0)], Black);
    await page.keyboard.press("Control+KeyS");
    assert.deepEqual(await savedName(page), ["AB.PAS"]);
    await page.keyboard.press("F2");
    await waitForColour(page, nameFieldBlank, White);
    await page.keyboard.press("Escape");
    await page.keyboard.press("Control+KeyZ");
    await waitForColour(page, [cellCentre(0, 0)], LightGrey);
    await endSession(session);
  });

  // Each key on the desktop window's table that a paint stroke could keep from acting.
  for (const [key, changed, colour] of [
    ["Control+KeyZ", [3, 3], LightGrey],
    ["Alt+KeyC", [3, 3], LightGrey],
    ["Alt+KeyH", [12, 3], Black],
  ]) {
    test(`${key} right after a click on a cell, the mouse still, acts at once`, async () => {
      const session = await openEditor(suite.browser, suite.url);
      const { page } = session;
      await waitForEditor(page);
      await clickAt(page, ...cellCentre(3, 3));
      await waitForColour(page, [cellCentre(3, 3)], Black);
      await page.keyboard.press(key);
      await waitForColour(page, [cellCentre(...changed)], colour, 2000);
      await endSession(session);
    });
  }

  test("during Test only Alt+T, which ends it, is taken from the browser", async () => {
    const session = await openEditor(suite.browser, suite.url);
    const { page } = session;
    await waitForEditor(page);
    await clickAt(page, ...cellCentre(2, 3));
    await waitForColour(page, [cellCentre(2, 3)], Black);
    await moveTo(page, ...RestingPlace);
    await waitForArrowPointer(page);
    await page.keyboard.press("Alt+KeyT");
    const painted = [...Array(16)].map((_, row) => (row === 3 ? "..K............." : ".".repeat(16)));
    await waitForCanvasPointer(page, painted);
    const keys = [
      { key: "q", code: "KeyQ", ctrlKey: true, taken: false },
      { key: "s", code: "KeyS", ctrlKey: true, taken: false },
      { key: "c", code: "KeyC", altKey: true, taken: false },
      { key: "z", code: "KeyZ", ctrlKey: true, taken: false },
      { key: "ArrowLeft", code: "ArrowLeft", taken: false },
      { key: "t", code: "KeyT", altKey: true, taken: true },
    ];
    await assertKeysTaken(page, keys);
    await waitForArrowPointer(page);
    await page.keyboard.press("Control+KeyZ");
    await waitForColour(page, [cellCentre(2, 3)], LightGrey);
    await endSession(session);
  });

  // What keyboards with word suggestions send, through Chromium's own input method commands:
  // compositions updated letter by letter, then the word committed.
  const keyboards = [
    { what: "a word composed letter by letter", steps: ["a", "ab", "abc"], commit: "abc", name: "ABC.PAS" },
    { what: "a suggestion taken for a composition", steps: ["ar", "arr"], commit: "arrow", name: "ARROW.PAS" },
    { what: "a composition corrected before commit", steps: ["x", "xy", "x"], commit: "x", name: "X.PAS" },
    { what: "text inserted without composing", steps: [], commit: "ok", name: "OK.PAS" },
    // Some keyboards send Enter before they commit the word it ends.
    { what: "a word committed after its Enter", steps: ["a", "ab"], commit: "abc", name: "ABC.PAS",
      enterFirst: true },
    { what: "a composition its Enter never sees committed", steps: ["a", "ab"], commit: "",
      name: "AB.PAS", enterFirst: true },
  ];
  for (const keyboard of keyboards) {
    test(`on a phone ${keyboard.what} names the file once`, async () => {
      const session = await openEditor(suite.browser, suite.url, phone);
      const { page, context } = session;
      await waitForEditor(page);
      await page.touchscreen.tap(...(await pagePointOf(page, ...FileNameField)));
      await waitUntil(page, () => document.activeElement.id === "keys", null,
        "focused the on-screen keyboard's field");
      const cdp = await context.newCDPSession(page);
      for (const text of keyboard.steps) {
        await cdp.send("Input.imeSetComposition", {
          text, selectionStart: text.length, selectionEnd: text.length,
        });
      }
      const enter = () => page.keyboard.press("Enter");
      if (keyboard.enterFirst) {
        await enter();
      }
      if (keyboard.commit !== "") {
        await cdp.send("Input.insertText", { text: keyboard.commit });
      }
      if (!keyboard.enterFirst) {
        await enter();
      }
      await waitUntil(page, () => document.activeElement.id === "screen", null,
        "gave the canvas the keys again");
      await page.touchscreen.tap(...(await pagePointOf(page, 30, 26)));
      assert.deepEqual(await savedName(page), [keyboard.name]);
      await endSession(session);
    });
  }
});
