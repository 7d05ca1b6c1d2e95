// The page's files as the service worker keeps them: a first visit loads each once, a build
// deployed over another under the same old file dates is what the next reload shows and what the
// cache then holds, whole, and a network that connects but never answers gets the kept build.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { createHash } from "node:crypto";
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";

import {
  endSession,
  launchBrowser,
  openEditor,
  startServer,
  waitForEditor,
  webBuildDir,
} from "./page_session.js";

const here = dirname(fileURLToPath(import.meta.url));
// A date long past, as a file server sends for files copied with their dates kept.
const oldDate = "Mon, 01 Jan 2024 00:00:00 GMT";

// The files a build's service worker keeps, and its cache's name, as it lists them.
function keptFiles(dir) {
  const worker = readFileSync(join(dir, "service-worker.js"), "utf8");
  const list = worker.match(/const pageFiles = \[([^;]*)\];/)[1];
  const files = [...list.matchAll(/"([^"]+)"/g)].map((m) => m[1]).filter((f) => !/^[0-9a-f]{64}$/.test(f));
  return { cacheName: worker.match(/cacheName = "([^"]+)"/)[1], files };
}

// Another build in a folder of its own: this one's files, its script marked as the second, its
// service worker written for them as the build writes it.
function secondBuild(dir) {
  cpSync(webBuildDir, dir, { recursive: true });
  appendFileSync(join(dir, "cursor-editor.js"), '\nvar PageBuild = "second";\n');
  const files = keptFiles(webBuildDir).files.filter((file) => file !== "./");
  const run = spawnSync("cmake", [
    `-DPAGE_DIR=${dir}`, `-DPAGE_FILES=${files.join(",")}`,
    `-DTEMPLATE=${join(here, "..", "..", "src", "hosts", "web", "service_worker.js")}`,
    "-P", join(here, "..", "..", "src", "hosts", "web", "write_service_worker.cmake"),
  ], { encoding: "utf8" });
  assert.equal(run.status, 0, run.stderr);
}

const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");

// The page's caches: their names, and the SHA-256 of each file they hold.
function pageCaches(page) {
  return page.evaluate(async () => {
    const hex = (digest) =>
      Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, "0")).join("");
    const found = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      found[name] = {};
      for (const request of await cache.keys()) {
        const bytes = await (await cache.match(request)).arrayBuffer();
        found[name][new URL(request.url).pathname] = hex(await crypto.subtle.digest("SHA-256", bytes));
      }
    }
    return found;
  });
}

// Polls until the page's caches are one, named cacheName, holding every file of the build in dir.
async function waitForCacheOf(page, dir, timeoutMs = 10000) {
  const { cacheName, files } = keptFiles(dir);
  const wanted = {};
  for (const file of files) {
    wanted[file === "./" ? "/" : `/${file}`] = sha256(readFileSync(join(dir, file === "./" ? "index.html" : file)));
  }
  const end = Date.now() + timeoutMs;
  let seen = {};
  while (Date.now() < end) {
    seen = await pageCaches(page);
    if ((Object.keys(seen).length === 1 && seen[cacheName] &&
         Object.keys(wanted).every((path) => seen[cacheName][path] === wanted[path]) &&
         Object.keys(seen[cacheName]).length === Object.keys(wanted).length)) {
      return;
    }
    await page.waitForTimeout(50);
  }
  const differ = Object.entries(seen).map(([name, held]) =>
    `${name}: ${Object.keys(wanted).filter((path) => held[path] !== wanted[path]).join(" ")}`);
  throw new Error(`the caches never held ${cacheName} alone and whole: ${differ.join("; ")}`);
}

const withWorker = { contextOptions: { serviceWorkers: "allow" } };

async function underWorker(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
    { timeout: 10000, polling: 50 });
}

describe("the page's files kept by its service worker", () => {
  const suite = {};
  const dir = mkdtempSync(join(tmpdir(), "page-builds-"));
  before(async () => {
    suite.browser = await launchBrowser();
  });
  after(async () => {
    await suite.browser?.close();
    rmSync(dir, { recursive: true, force: true });
  });

  async function serve(options) {
    const served = await startServer(options);
    after(() => {
      served.server.closeAllConnections();
      served.server.close();
    });
    return served;
  }

  // On a slow line, so that the program's code is still arriving when the service worker starts,
  // from a server that sends no dates, whose files the browser keeps but never takes as fresh.
  test("a first visit loads each of the page's files once", async () => {
    const { url, state } = await serve({ slowProgram: true });
    const session = await openEditor(suite.browser, url, withWorker);
    const { page } = session;
    await waitForEditor(page, 15000);
    await underWorker(page);
    await waitForCacheOf(page, webBuildDir);
    const counts = {};
    for (const path of state.requests) {
      counts[path] = (counts[path] || 0) + 1;
    }
    assert.deepEqual(Object.entries(counts).filter(([, count]) => count > 1), [],
      `requests: ${state.requests.join(" ")}`);
    await endSession(session);
  });

  test("a build deployed over another under the same old dates is the next reload's, and the cache's alone", async () => {
    const second = join(dir, "second");
    secondBuild(second);
    const { url, state } = await serve({ lastModified: oldDate });
    const session = await openEditor(suite.browser, url, withWorker);
    const { page } = session;
    await waitForEditor(page);
    await underWorker(page);
    await waitForCacheOf(page, webBuildDir);
    state.root = second;
    await page.reload();
    await waitForEditor(page);
    assert.equal(await page.evaluate(() => typeof PageBuild === "string" ? PageBuild : "first"),
      "second");
    // The new worker installs behind the page, in its own time: on a loaded machine that has
    // taken more than ten seconds.
    await waitForCacheOf(page, second, 30000);
    await endSession(session);
  });

  test("a network that connects and never answers gets the kept build within a few seconds", async () => {
    const { url, state } = await serve();
    const session = await openEditor(suite.browser, url, withWorker);
    const { page } = session;
    await waitForEditor(page);
    await underWorker(page);
    await waitForCacheOf(page, webBuildDir);
    state.hangs = true;
    const started = Date.now();
    await page.reload({ timeout: 15000 });
    await waitForEditor(page, 15000);
    assert.ok(Date.now() - started < 10000, `${Date.now() - started} ms`);
    await session.context.close();
  });
});
