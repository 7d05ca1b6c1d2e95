// The README's arrow made in the page from the keyboard alone: painted cell by cell with the
// arrows, the colour keys and Space, named with F2, given its hot spot with Shift+F10, then
// mirrored, turned, shifted, undone and redone. After each step the canvas shows the pointer the
// step makes, and Ctrl+S downloads it, read back by the desktop build as Open reads it.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { readFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, describe, test } from "node:test";

import {
  endSession,
  nativeEditor,
  openEditor,
  serveForSuite,
  waitForEditor,
  waitForShape,
} from "./page_session.js";
import { arrowShape, readmeArrowFiles, readmeShownFile, withCrLf } from "./readme_files.js";

// Each transform as where it takes cell (col, row), written out here.
function moved(from, map) {
  const rows = from.rows.map((row) => [...row]);
  from.rows.forEach((row, r) => {
    [...row].forEach((cell, c) => {
      const [toCol, toRow] = map(c, r);
      rows[toRow][toCol] = cell;
    });
  });
  const hotSpot = from.hotSpot && map(from.hotSpot.col, from.hotSpot.row);
  return {
    rows: rows.map((row) => row.join("")),
    hotSpot: hotSpot ? { col: hotSpot[0], row: hotSpot[1] } : null,
  };
}

// The keys that paint the arrow: the first ArrowRight shows the keyboard's cell on the top-left
// cell, then the cell goes along each row in turn, left to right and back, through the arrow's ten
// columns, and each cell not transparent is painted in its colour.
function arrowKeys(rows) {
  const keys = ["ArrowRight", "1"];
  let colour = "K";
  rows.forEach((row, r) => {
    const rightwards = r % 2 === 0;
    for (let i = 0; i < 10; ++i) {
      const cell = row[rightwards ? i : 9 - i];
      if (cell !== ".") {
        if (cell !== colour) {
          keys.push(cell === "K" ? "1" : "2");
          colour = cell;
        }
        keys.push("Space");
      }
      if (i < 9) {
        keys.push(rightwards ? "ArrowRight" : "ArrowLeft");
      }
    }
    keys.push("ArrowDown");
  });
  return keys;
}

// The bytes of a C array in an X bitmap.
function xbmBytes(text) {
  return [...text.slice(text.indexOf("{")).matchAll(/0x([0-9a-f]{2})/g)].map((m) =>
    parseInt(m[1], 16),
  );
}

// The shape and hot spot of a saved file as the desktop build reads it: its --export xbm writes
// the dark cells with the hot spot, and the cells shown, each row two bytes, leftmost lowest.
function readBack(dir, file) {
  const output = join(dir, "READ.xbm");
  const run = spawnSync(nativeEditor, ["--export", "xbm", "--output", output, file], {
    encoding: "utf8",
  });
  assert.equal(run.status, 0, run.stderr);
  const image = readFileSync(output, "utf8");
  const dark = xbmBytes(image);
  const shown = xbmBytes(readFileSync(join(dir, "READ_mask.xbm"), "utf8"));
  const bit = (bytes, c, r) => (bytes[2 * r + (c >> 3)] >> (c & 7)) & 1;
  const rows = [];
  for (let r = 0; r < 16; ++r) {
    let row = "";
    for (let c = 0; c < 16; ++c) {
      row += !bit(shown, c, r) ? "." : bit(dark, c, r) ? "K" : "W";
    }
    rows.push(row);
  }
  const hot = (axis) => Number(image.match(new RegExp(`_${axis}_hot (\\d+)`))[1]);
  return { rows, hotSpot: { col: hot("x"), row: hot("y") } };
}

describe("the README's arrow from the keyboard alone in the page", () => {
  const suite = serveForSuite();
  const dir = mkdtempSync(join(tmpdir(), "keyboard-arrow-"));
  after(() => rmSync(dir, { recursive: true, force: true }));
  const readmeFile = withCrLf(readmeShownFile(readmeArrowFiles[0]));

  // Ctrl+S, and the saved file: ARROW.PAS, the README's byte for byte where the pointer has no
  // hot spot, which then only the arrow is; with one, read back as the pointer's cells and hot
  // spot, and not the README's, which has none. The first Save is taken as the user gets it, a
  // download; the later ones are read where Save wrote them, the page's file system: after ten
  // or so downloads in a row Chromium may drop one that the page did offer.
  async function savesAs(page, pointer, when, asDownload = false) {
    let text;
    if (asDownload) {
      const downloaded = page.waitForEvent("download", { timeout: 5000 });
      await page.keyboard.press("Control+KeyS");
      const download = await downloaded;
      assert.equal(download.suggestedFilename(), "ARROW.PAS", when);
      text = (await readFile(await download.path())).toString("latin1");
    } else {
      await page.evaluate(() => FS.analyzePath("ARROW.PAS").exists && FS.unlink("ARROW.PAS"));
      await page.keyboard.press("Control+KeyS");
      await page
        .waitForFunction(() => FS.analyzePath("ARROW.PAS").exists, null, { timeout: 5000 })
        .catch((error) => {
          throw new Error(`${when}: Save wrote no ARROW.PAS: ${error.message}`);
        });
      const bytes = await page.evaluate(() => Array.from(FS.readFile("ARROW.PAS")));
      text = Buffer.from(bytes).toString("latin1");
    }
    if (pointer.hotSpot === null) {
      assert.equal(text, readmeFile, when);
      return;
    }
    assert.notEqual(text, readmeFile, when);
    const file = join(dir, "ARROW.PAS");
    writeFileSync(file, text, "latin1");
    assert.deepEqual(readBack(dir, file), pointer, when);
  }

  test("is drawn, named, given its hot spot, mirrored, turned, shifted, undone and redone", async () => {
    assert.ok(existsSync(nativeEditor), `no desktop build at ${nativeEditor}`);
    const session = await openEditor(suite.browser, suite.url);
    const { page } = session;
    await waitForEditor(page);
    const arrow = { rows: arrowShape(), hotSpot: null };
    for (const key of arrowKeys(arrow.rows)) {
      await page.keyboard.press(key);
    }
    await page.keyboard.press("F2");
    await page.keyboard.type("arrow");
    await page.keyboard.press("Enter");
    await waitForShape(page, arrow.rows);
    await savesAs(page, arrow, "painted", true);

    // The keyboard's cell ends on column 9 of the last row: up and left to the tip.
    const toTheTip = [...Array(15).fill("ArrowUp"), ...Array(9).fill("ArrowLeft"), "Shift+F10"];
    const tipped = { rows: arrow.rows, hotSpot: { col: 0, row: 0 } };
    const mirrored = moved(tipped, (c, r) => [15 - c, r]);
    const turned = moved(mirrored, (c, r) => [15 - r, c]);
    const shifted = moved(turned, (c, r) => [c, (r + 1) % 16]);
    const steps = [
      [toTheTip, tipped],
      [["Alt+KeyH"], mirrored],
      [["Alt+KeyR"], turned],
      [["Shift+ArrowDown"], shifted],
      [["Control+KeyZ"], turned],
      [["Control+KeyZ"], mirrored],
      [["Control+KeyZ"], tipped],
      [["Control+KeyZ"], arrow],
      [["Control+KeyY"], tipped],
      [["Control+KeyY", "Control+Shift+KeyZ"], turned],
      [["Control+KeyY"], shifted],
    ];
    for (const [keys, makes] of steps) {
      for (const key of keys) {
        await page.keyboard.press(key);
      }
      const when = `after ${keys.at(-1)}`;
      await waitForShape(page, makes.rows, makes.hotSpot).catch((error) => {
        throw new Error(`${when}: ${error.message}`);
      });
      await savesAs(page, makes, when);
    }
    await endSession(session);
  });
});
