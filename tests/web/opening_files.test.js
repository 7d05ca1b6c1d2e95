// Opening a saved file in the page: each of the README's four files, dropped on the canvas or
// picked with "Open…", shows the README's arrow cell for cell and Save downloads it back byte
// for byte; a file that is no saved file shows the reader's line and keeps the shape; a cursor
// file opens as the desktop build opens it, and a PNG, which the page cannot read, is refused;
// a shape on the grid is replaced only when the user agrees; after Exit a file starts the editor
// again.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, test } from "node:test";

import {
  Black,
  ExitButton,
  LightGrey,
  RestingPlace,
  cellCentre,
  clickAt,
  endSession,
  lifePixel,
  moveTo,
  nativeEditor,
  openEditor,
  picturePixels,
  saveAndDownload,
  serveForSuite,
  waitForEditor,
  waitForShape,
} from "./page_session.js";
import { arrowShape, readmeArrowFiles, readmeShownFile, withCrLf } from "./readme_files.js";

// Polls until the grid and the life-size view show the arrow.
const waitForArrow = (page) => waitForShape(page, arrowShape());

// Drops files, each [name, text], on the canvas at once, as the browser hands over dragged files.
async function dropFiles(page, files) {
  const dataTransfer = await page.evaluateHandle((list) => {
    const transfer = new DataTransfer();
    for (const [fileName, content] of list) {
      transfer.items.add(new File([content], fileName, { type: "text/plain" }));
    }
    return transfer;
  }, files);
  await page.dispatchEvent("#screen", "dragover", { dataTransfer });
  await page.dispatchEvent("#screen", "drop", { dataTransfer });
}

const dropFile = (page, name, text) => dropFiles(page, [[name, text]]);

// Drops a file of those bytes, as dropFile does.
async function dropBytes(page, name, bytes) {
  const dataTransfer = await page.evaluateHandle(
    ([fileName, content]) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(content)], fileName));
      return transfer;
    },
    [name, [...bytes]],
  );
  await page.dispatchEvent("#screen", "dragover", { dataTransfer });
  await page.dispatchEvent("#screen", "drop", { dataTransfer });
}

// The README's arrow as the desktop build exports it in that format.
function exportedArrow(format, extension) {
  const dir = mkdtempSync(join(tmpdir(), "page-cursor-"));
  try {
    writeFileSync(join(dir, "ARROW.C"), readmeShownFile(readmeArrowFiles[1]));
    const output = join(dir, "arrow" + extension);
    const arguments_ = ["--export", format, "--output", output, join(dir, "ARROW.C")];
    const run = spawnSync(nativeEditor, arguments_, { encoding: "utf8" });
    assert.equal(run.status, 0, run.stderr);
    return readFileSync(output);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The README's ARROW.C with its first 0x7F00 cut to three digits: the fifth line's first word.
function arrowCWithAShortWord() {
  return readmeShownFile(readmeArrowFiles[1]).replace("0x7F00", "0xF87");
}

describe("opening a saved file in the page", () => {
  const suite = serveForSuite();

  // A page on the editor whose dialogs are answered by answer() and kept in dialogs.
  async function startEditor() {
    const session = await openEditor(suite.browser, suite.url);
    session.dialogs = [];
    session.answer = () => false;
    session.page.on("dialog", async (dialog) => {
      session.dialogs.push(dialog.message());
      await (session.answer() ? dialog.accept() : dialog.dismiss());
    });
    await waitForEditor(session.page);
    // The driver's pointer off the grid and the life-size view.
    await moveTo(session.page, ...RestingPlace);
    return session;
  }

  for (const file of readmeArrowFiles) {
    test(`${file.fileName} dropped on the canvas shows the arrow and Save downloads it back`, async () => {
      const session = await startEditor();
      const { page } = session;
      const shown = readmeShownFile(file);
      await dropFile(page, file.fileName, shown);
      await waitForArrow(page);
      await moveTo(page, ...RestingPlace);
      const saved = await saveAndDownload(page);
      assert.equal(saved.name, file.fileName);
      assert.equal(saved.bytes.toString("latin1"), withCrLf(shown));
      assert.deepEqual(session.dialogs, [], "an empty grid was asked about");
      assert.equal(await page.locator("#open-message").isVisible(), false);
      await endSession(session);
    });
  }

  test("of two files dropped at once the first opens and the page says the other was left", async () => {
    const session = await startEditor();
    const { page } = session;
    const [pascal, c] = readmeArrowFiles;
    await dropFiles(page, [
      [pascal.fileName, readmeShownFile(pascal)],
      [c.fileName, readmeShownFile(c)],
    ]);
    await waitForArrow(page);
    await page.locator("#open-message").waitFor({ state: "visible", timeout: 5000 });
    assert.equal(await page.locator("#open-message").innerText(),
      `Only ${pascal.fileName} was opened: drop one file at a time.`);
    await endSession(session);
  });

  test("Open… opens the file picked in the browser's file chooser", async () => {
    const session = await startEditor();
    const { page } = session;
    const file = readmeArrowFiles[2];
    const chooser = page.waitForEvent("filechooser");
    await page.locator("#open").click();
    await (await chooser).setFiles({
      name: file.fileName,
      mimeType: "text/plain",
      buffer: Buffer.from(readmeShownFile(file)),
    });
    await waitForArrow(page);
    const saved = await saveAndDownload(page);
    assert.equal(saved.name, "ARROW.FOR");
    await endSession(session);
  });

  test("a file that is no saved file shows the reader's line and keeps the shape", async () => {
    const session = await startEditor();
    const { page } = session;
    await clickAt(page, ...cellCentre(3, 5));
    await moveTo(page, ...RestingPlace);
    await dropFile(page, "ARROW.C", arrowCWithAShortWord());
    const message = page.locator("#open-message");
    await message.waitFor({ state: "visible" });
    assert.equal(await message.innerText(), 'ARROW.C:5: expected a 4-digit hex word, found "0xF87"');
    assert.deepEqual(session.dialogs, []);
    await dropFile(page, "BIG.C", "\r\nshort mycursor[] = {" + "0".repeat(70000));
    await page.waitForFunction(
      () => document.getElementById("open-message").textContent.startsWith("BIG.C: too large"),
    );
    const seen = await picturePixels(page, [cellCentre(3, 5), cellCentre(0, 0), lifePixel(3, 5)]);
    assert.deepEqual(seen, [Black, LightGrey, Black]);
    const saved = await saveAndDownload(page);
    assert.equal(saved.name, "CURSOR.PAS");
    await endSession(session);
  });

  test("a cursor file opens as the shape and Save downloads source, a PNG is refused", async () => {
    const session = await startEditor();
    const { page } = session;
    await dropBytes(page, "arrow.cur", exportedArrow("cur", ".cur"));
    // A .cur always has a hot spot: (0, 0) for the README's file, which sets none.
    const cornerHotSpot = { col: 0, row: 0 };
    await waitForShape(page, arrowShape(), cornerHotSpot);
    assert.equal(await page.locator("#open-message").isVisible(), false);
    await moveTo(page, ...RestingPlace);
    const saved = await saveAndDownload(page);
    assert.equal(saved.name, "ARROW.PAS");
    session.answer = () => true;
    await dropBytes(page, "arrow.png", exportedArrow("png", ".png"));
    const message = page.locator("#open-message");
    await message.waitFor({ state: "visible" });
    assert.equal(
      await message.innerText(),
      "arrow.png: PNG images are read by the desktop editor, not by the page",
    );
    await waitForShape(page, arrowShape(), cornerHotSpot);
    await endSession(session);
  });

  test("a shape on the grid is replaced only when the user agrees", async () => {
    const session = await startEditor();
    const { page } = session;
    await clickAt(page, ...cellCentre(15, 15));
    await moveTo(page, ...RestingPlace);
    const text = readmeShownFile(readmeArrowFiles[1]);
    await dropFile(page, "ARROW.C", text);
    const end = Date.now() + 5000;
    while (session.dialogs.length === 0 && Date.now() < end) {
      await page.waitForTimeout(20);
    }
    assert.deepEqual(session.dialogs, ["Replace the shape on the grid with the one in ARROW.C?"]);
    // The editor went on as before: its Save still has the old name, and the shape is there.
    const saved = await saveAndDownload(page);
    assert.equal(saved.name, "CURSOR.PAS");
    assert.deepEqual(await picturePixels(page, [cellCentre(15, 15), cellCentre(0, 0)]), [
      Black,
      LightGrey,
    ]);

    session.answer = () => true;
    await dropFile(page, "ARROW.C", text);
    await waitForArrow(page);
    assert.equal(session.dialogs.length, 2);
    await endSession(session);
  });

  test("after Exit a file opened starts the editor with it, unasked", async () => {
    const session = await startEditor();
    const { page } = session;
    await clickAt(page, ...cellCentre(15, 15));
    await clickAt(page, ...ExitButton);
    await page.locator("#ended").waitFor({ state: "visible" });
    await dropFile(page, "ARROW.BAS", readmeShownFile(readmeArrowFiles[3]));
    await waitForEditor(page);
    await moveTo(page, ...RestingPlace);
    await waitForArrow(page);
    assert.equal(await page.locator("#ended").isVisible(), false);
    assert.deepEqual(session.dialogs, []);
    await endSession(session);
  });
});
