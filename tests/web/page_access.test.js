// The page for screen readers and by the rules of accessibility: axe-core finds nothing in the
// page's main states, the page's live region says what each action changed, and the help on the
// page tells the keys and the ways to set the hot spot.
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { describe, test } from "node:test";

import {
  ExitButton,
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
  waitForColour,
  waitForEditor,
} from "./page_session.js";

const axePath = createRequire(import.meta.url).resolve("axe-core/axe.min.js");

// axe-core's violations on the page as it is, each as its rule and the elements it found.
async function axeViolations(page) {
  await page.addScriptTag({ path: axePath });
  const violations = await page.evaluate(async () =>
    (await axe.run(document, { resultTypes: ["violations"] })).violations);
  return violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
}

// Polls until the page's live region says the text, or fails saying what it said.
async function waitToSay(page, text, when) {
  try {
    await page.waitForFunction((wanted) => document.getElementById("spoken").textContent === wanted,
      text, { timeout: 5000, polling: 20 });
  } catch {
    const said = await page.locator("#spoken").textContent();
    throw new Error(`${when}: said "${said}", not "${text}"`);
  }
}

describe("the page for everyone", () => {
  const suite = serveForSuite();

  const states = [
    { what: "at start", reach: async () => {} },
    {
      what: "while the name is edited",
      reach: async (page) => {
        await page.keyboard.press("F2");
        await waitForColour(page, regionPoints(130, 199, 190, 197), White);
      },
    },
    {
      what: "after a Save",
      reach: async (page) => {
        const downloaded = page.waitForEvent("download", { timeout: 5000 });
        await page.keyboard.press("Control+KeyS");
        await downloaded;
      },
    },
    {
      what: "after Exit",
      reach: async (page) => {
        await clickAt(page, ...ExitButton);
        await page.locator("#ended").waitFor({ state: "visible", timeout: 5000 });
      },
    },
  ];
  for (const viewport of [{ width: 1280, height: 960 }, { width: 390, height: 844 },
                          { width: 568, height: 320 }]) {
    for (const state of states) {
      test(`axe-core finds no violation ${state.what} at ${viewport.width} x ${viewport.height}`, async () => {
        const session = await openEditor(suite.browser, suite.url, { viewport });
        const { page } = session;
        await waitForEditor(page);
        await state.reach(page);
        assert.deepEqual(await axeViolations(page), []);
        await endSession(session);
      });
    }
  }

  test("the live region says what each action changed", async () => {
    const session = await openEditor(suite.browser, suite.url);
    const { page } = session;
    await waitForEditor(page);
    const steps = [
      [() => clickAt(page, ...cellCentre(3, 4)), "Cell column 4, row 5 black."],
      [() => page.keyboard.press("ArrowRight"), "Keyboard cell column 1, row 1, transparent."],
      [() => page.keyboard.press("Digit2"), "Paint colour white."],
      [() => page.keyboard.press("Space"), "Cell column 1, row 1 white."],
      [() => page.keyboard.press("Shift+F10"), "Hot spot at column 1, row 1."],
      [() => page.keyboard.press("Alt+Digit2"), "Language C. File name CURSOR.C."],
      [async () => {
        await page.keyboard.press("F2");
        await waitForColour(page, regionPoints(130, 199, 190, 197), White);
        await page.keyboard.type("ab");
        await page.keyboard.press("Enter");
      }, "File name AB.C."],
      [() => page.keyboard.press("Control+KeyS"), "Saved AB.C."],
      [() => page.keyboard.press("Alt+KeyC"), "Grid cleared."],
    ];
    for (const [act, said] of steps) {
      await act();
      await waitToSay(page, said, said);
    }
    await endSession(session);
  });

  test("the page's help tells the keys and each way to set the hot spot", async () => {
    const session = await openEditor(suite.browser, suite.url);
    const { page } = session;
    await waitForEditor(page);
    const help = page.locator("#help");
    assert.equal(await help.isVisible(), true);
    const text = await help.innerText();
    for (const words of ["arrows", "Space", "Shift+F10", "right click", "held", "F2", "Ctrl+S",
                         "Alt+T", "Ctrl+Z", "Ctrl+Q"]) {
      assert.ok(text.includes(words), `the help says nothing of ${words}`);
    }
    assert.equal(await page.locator("#screen").getAttribute("aria-describedby"), "help");
    await endSession(session);
  });
});
