// The page's frame cost in headless Chromium (software WebGL2, SwiftShader), in the browser
// tests' phone profile, while the bot plays at the game's own pace (one step per animation
// frame):
//   node bench/web_frame.mjs [--bundle DIR]... [--runs N] [--seconds S] [--warmup S]
//                            [--query Q]
// For each bundle (default build/web; give two to compare, the runs are interleaved) and
// each run, a fresh browser opens the page with `?autoplay=...` (plus Q, e.g.
// "&resolution=full"), waits for the game scene and `--warmup` seconds (default 3), then for
// `--seconds` (default 10) records:
//   - main-thread milliseconds per frame: the time spent inside the page's animation-frame
//     callbacks (the game's step and draw calls: where a GL call that waits for the GPU
//     process shows), per shown frame, median and mean;
//   - the whole main thread's busy time per frame (Chrome's TaskDuration over the window,
//     which adds the browser's own work: compositing, timers, collection);
//   - frames per second, and the drawing buffer's scale (dynamic resolution) at the end, its
//     lowest and its changes during the window.
// Prints one line per run and the medians per bundle. Run it under `taskset -c 2-14` beside
// nothing else of yours, and say the machine's load (uptime).
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { serve } from "../web/serve.mjs";

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const opts = { runs: 3, bundles: [], seconds: 10, warmup: 3, query: "" };
for (let i = 2; i < process.argv.length; ++i) {
  const a = process.argv[i], v = process.argv[i + 1];
  if (a === "--runs") opts.runs = Number(v), ++i;
  else if (a === "--bundle") opts.bundles.push(path.resolve(v)), ++i;
  else if (a === "--seconds") opts.seconds = Number(v), ++i;
  else if (a === "--warmup") opts.warmup = Number(v), ++i;
  else if (a === "--query") opts.query = v, ++i;
  else { console.error(`web_frame: unknown argument ${a}`); process.exit(2); }
}
if (!opts.bundles.length) opts.bundles.push(path.join(ROOT, "build", "web"));
for (const b of opts.bundles)
  if (!fs.existsSync(path.join(b, "index.html"))) {
    console.error(`web_frame: ${b}/index.html is missing (tools/build-web.sh builds build/web)`);
    process.exit(2);
  }

const { chromium } = await import("playwright-core");
const PHONE = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.6, isMobile: true,
                hasTouch: true };
const ARGS = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox",
              "--disable-background-networking", "--disable-component-update",
              "--disable-default-apps", "--disable-sync", "--disable-extensions",
              "--no-first-run", "--no-default-browser-check"];
const executablePath = process.env.DUEL_CHROMIUM || "/usr/bin/chromium";
// Long enough that the bot is still playing when the window ends.
const PLAN = "levels=100,shoot=perfect";

// Installed before the page's scripts: every animation-frame callback is timed, and the times
// are summed per frame (the callbacks of one frame share its timestamp).
function timeFrames() {
  const raf = window.requestAnimationFrame.bind(window);
  const frames = (window.benchFrames = new Map());
  window.requestAnimationFrame = (callback) => raf((t) => {
    const start = performance.now();
    try {
      callback(t);
    } finally {
      frames.set(t, (frames.get(t) || 0) + performance.now() - start);
    }
  });
}

async function once(url) {
  const browser = await chromium.launch({ executablePath, headless: true, args: ARGS });
  try {
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    page.on("console", (m) => m.type() === "error" && errors.push(m.text()));
    await page.addInitScript(timeFrames);
    await page.goto(url);
    await page.waitForFunction(() => window.gameStartup && window.gameStartup.marks.gameScene,
                               null, { timeout: 120000 });
    await page.waitForTimeout(opts.warmup * 1000);
    const cdp = await context.newCDPSession(page);
    await cdp.send("Performance.enable");
    const task = async () => (await cdp.send("Performance.getMetrics")).metrics
                                 .find((m) => m.name === "TaskDuration").value;
    const before = await page.evaluate(() => ({ at: performance.now(),
                                               changes: Module.gameResolution.changes }));
    const busy0 = await task();
    let lowest = 1;
    const end = Date.now() + opts.seconds * 1000;
    while (Date.now() < end) {
      lowest = Math.min(lowest, await page.evaluate(() => Module.gameResolution.scale));
      await page.waitForTimeout(250);
    }
    const busy1 = await task();
    const after = await page.evaluate((from) => {
      const list = [...window.benchFrames].filter(([t]) => t >= from).map(([, ms]) => ms);
      return { at: performance.now(), list, resolution: { ...Module.gameResolution },
               running: document.body.dataset.state };
    }, before.at);
    const frames = after.list.length;
    const sorted = after.list.slice().sort((a, b) => a - b);
    return {
      frames, fps: frames / ((after.at - before.at) / 1000),
      medianMs: sorted[Math.floor(sorted.length / 2)],
      meanMs: sorted.reduce((a, b) => a + b, 0) / Math.max(1, frames),
      busyMs: ((busy1 - busy0) * 1000) / Math.max(1, frames),
      scale: after.resolution.scale, lowest: Math.min(lowest, after.resolution.scale),
      buffer: `${after.resolution.width}x${after.resolution.height}`,
      changes: after.resolution.changes - before.changes, totalChanges: after.resolution.changes,
      state: after.running, errors,
    };
  } finally {
    await browser.close();
  }
}

const median = (xs) => {
  const s = xs.filter((x) => Number.isFinite(x)).sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)] : NaN;
};

const servers = [];
try {
  for (const b of opts.bundles) servers.push(await serve(b));
  const rows = opts.bundles.map(() => []);
  const query = `?autoplay=${encodeURIComponent(PLAN)}&seed=1${opts.query}`;
  for (let r = 0; r < opts.runs; ++r) {
    for (const [i, b] of opts.bundles.entries()) {
      const o = await once(servers[i].url + query);
      rows[i].push(o);
      console.log(`${path.relative(process.cwd(), b) || "."} run ${r + 1}: ${o.frames} frames, ` +
                  `${o.fps.toFixed(1)} fps; in frame callbacks ${o.medianMs.toFixed(2)} ms median, ` +
                  `${o.meanMs.toFixed(2)} ms mean; main thread busy ${o.busyMs.toFixed(2)} ms per ` +
                  `frame; scale ${o.scale} (${o.buffer}), lowest ${o.lowest}, ${o.changes} changes ` +
                  `in the window (${o.totalChanges} in all)` +
                  (o.state !== "running" || o.errors.length
                       ? ` | page ${o.state}, errors: ${o.errors.join("; ")}` : ""));
    }
  }
  for (const [i, b] of opts.bundles.entries()) {
    const med = (k) => median(rows[i].map((o) => o[k]));
    console.log(`${path.relative(process.cwd(), b) || "."} median: ${med("medianMs").toFixed(2)} ms ` +
                `per frame in frame callbacks (mean ${med("meanMs").toFixed(2)}), main thread busy ` +
                `${med("busyMs").toFixed(2)} ms per frame, ${med("fps").toFixed(1)} fps, scale ` +
                `${med("scale")}`);
  }
} finally {
  for (const s of servers) s.server.close();
}
