// Measures the page against a bare canvas page, side by side in one run of headless Chromium:
// the CPU time of each page's renderer process while the mouse crosses its canvas with a move
// every 16 ms. The bare page has a canvas of the same size and a pointer listener that does
// nothing, so it is what any page costs to receive the moves. Rounds alternate between the two
// pages and the medians are compared with the goal. It prints, and never fails a build.
//   node bench/web_bench.mjs     (WEB_BENCH_SECONDS, WEB_BENCH_ROUNDS; the page from make web)
import {
  launchBrowser,
  pagePointOf,
  startServer,
  waitForEditor,
} from "../tests/web/page_session.js";

const seconds = Number(process.env.WEB_BENCH_SECONDS || 5);
const rounds = Number(process.env.WEB_BENCH_ROUNDS || 3);
const goal = 1.25;
const moveIntervalMs = 16;
const viewport = { width: 1280, height: 960 };

// The canvas as the page's style sheet has it, and a listener as cheap as one can be.
const barePage = `<!doctype html><html><head><style>
  body { margin: 0; background: #000; }
  #screen { display: block; margin: 0 auto; cursor: none; touch-action: none;
            width: 960px; height: 720px; }
</style></head><body><canvas id="screen" width="960" height="720"></canvas><script>
  const canvas = document.getElementById("screen");
  canvas.getContext("2d").fillRect(0, 0, canvas.width, canvas.height);
  window.addEventListener("pointermove", () => {});
</script></body></html>`;

// The renderer's CPU time in seconds, as Chromium's Performance domain counts it.
async function processSeconds(cdp) {
  const { metrics } = await cdp.send("Performance.getMetrics");
  return metrics.find((metric) => metric.name === "ProcessTime").value;
}

const sleep = (ms) => new Promise((resolveSleep) => setTimeout(resolveSleep, ms));

// Moves the mouse back and forth along the grid's middle row, a picture pixel every 16 ms, for
// the given time; gives the renderer's CPU as a share of one core, in per cent.
async function cpuWhileMoving(page, cdp) {
  const points = [];
  for (let x = 100; x <= 220; ++x) {
    points.push(await pagePointOf(page, x, 100));
  }
  await page.mouse.move(...points[0]);
  await sleep(500);
  const startCpu = await processSeconds(cdp);
  const start = performance.now();
  let next = start;
  for (let i = 0; performance.now() - start < seconds * 1000; ++i) {
    const at = i % (2 * points.length - 2);
    await page.mouse.move(...points[at < points.length ? at : 2 * points.length - 2 - at]);
    next += moveIntervalMs;
    await sleep(Math.max(0, next - performance.now()));
  }
  const wall = (performance.now() - start) / 1000;
  return (100 * ((await processSeconds(cdp)) - startCpu)) / wall;
}

async function measure(browser, url, bare) {
  const context = await browser.newContext({ viewport, serviceWorkers: "block" });
  const page = await context.newPage();
  if (bare) {
    await page.route(`${url}bare.html`, (route) =>
      route.fulfill({ contentType: "text/html", body: barePage }));
    await page.goto(`${url}bare.html`);
  } else {
    await page.goto(url);
    await waitForEditor(page);
  }
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable", { timeDomain: "threadTicks" });
  const percent = await cpuWhileMoving(page, cdp);
  await context.close();
  return percent;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const { server, url } = await startServer();
const browser = await launchBrowser();
const figures = { bare: [], page: [] };
try {
  for (let round = 0; round < rounds; ++round) {
    figures.bare.push(await measure(browser, url, true));
    figures.page.push(await measure(browser, url, false));
  }
} finally {
  await browser.close();
  server.close();
}
const bare = median(figures.bare);
const ours = median(figures.page);
const ratio = ours / bare;
const shown = (values) => values.map((v) => v.toFixed(1)).join(" ");
console.log(`The page against a bare canvas page in headless Chromium (${viewport.width}x` +
  `${viewport.height}), the renderer's CPU while the mouse moves every ${moveIntervalMs} ms, ` +
  `median of ${rounds} rounds of ${seconds} s:`);
console.log(`| figure                       | bare canvas | page    | ratio | goal     | met |`);
console.log(`|------------------------------|-------------|---------|-------|----------|-----|`);
console.log(`| renderer CPU, mouse moving   | ${bare.toFixed(1).padStart(9)} % | ` +
  `${ours.toFixed(1).padStart(5)} % | ${ratio.toFixed(2).padStart(5)} | <= ${goal} x | ` +
  `${ratio <= goal ? "yes" : "no "} |`);
console.log(`bare: ${shown(figures.bare)} %`);
console.log(`page: ${shown(figures.page)} %`);
