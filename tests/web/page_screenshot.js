// Writes a picture of the editor's web page at start-up, for the README:
// node tests/web/page_screenshot.js docs/web-page.png
import { launchBrowser, openEditor, startServer, waitForEditor } from "./page_session.js";

const out = process.argv[2] || "docs/web-page.png";
const { server, url } = await startServer();
const browser = await launchBrowser();
try {
  const { page } = await openEditor(browser, url);
  await waitForEditor(page);
  await page.screenshot({ path: out });
  console.log(`wrote ${out}`);
} finally {
  await browser.close();
  server.close();
}
