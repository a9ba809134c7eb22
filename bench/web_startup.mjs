// Start-up and frame rate of the browser build in headless Chromium (software WebGL2), in the
// browser tests' phone profile:
//   node bench/web_startup.mjs [--runs N] [--bundle DIR] [--query Q]... [--fps-seconds S]
//                              [--network slow4g|none] [--trace PREFIX]
// For each query (default: "" and "?resolution=full", the page with and without dynamic
// resolution), N first launches (a fresh browser profile each, so nothing is cached and the
// saved data is empty) are timed from the navigation to the welcome screen's button taking a
// tap; then the frames per second are counted with the welcome screen up, and the drawing
// buffer's scale is read; then the page is closed and opened again in the same profile (the
// return visit, from the service worker's copy) and timed the same way. Both visits run under
// Chrome's slow-4G profile (150 ms, 1.6 Mbit/s down, 750 kbit/s up, CPU 4x slower) unless
// --network none; the frame count runs at full CPU speed. Chromium asks for brotli over
// https and on localhost (gzip elsewhere on plain http), so the transfer here is the .br copies.
// With --trace, Chrome's traces of the last run's visits go to PREFIX-first.json and
// PREFIX-return.json (for Perfetto or chrome://tracing; the page's marks are in them as
// user timings).
// Prints one line per run and the medians. Run it under
// `taskset -c 2-14` beside nothing else of yours, and say the machine's load (uptime).
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { serve } from "../web/serve.mjs";

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const opts = { runs: 3, bundle: path.join(ROOT, "build", "web"), queries: [], fpsSeconds: 5,
               network: "slow4g", trace: null };
for (let i = 2; i < process.argv.length; ++i) {
  const a = process.argv[i], v = process.argv[i + 1];
  if (a === "--runs") opts.runs = Number(v), ++i;
  else if (a === "--bundle") opts.bundle = path.resolve(v), ++i;
  else if (a === "--query") opts.queries.push(v), ++i;
  else if (a === "--fps-seconds") opts.fpsSeconds = Number(v), ++i;
  else if (a === "--network") opts.network = v, ++i;
  else if (a === "--trace") opts.trace = path.resolve(v), ++i;
  else { console.error(`web_startup: unknown argument ${a}`); process.exit(2); }
}
if (!opts.queries.length) opts.queries = ["", "?resolution=full"];

const { chromium } = await import("playwright-core");
const PHONE = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.6, isMobile: true,
                hasTouch: true };
const ARGS = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox",
              "--disable-background-networking", "--disable-component-update",
              "--disable-default-apps", "--disable-sync", "--disable-extensions",
              "--no-first-run", "--no-default-browser-check"];
const executablePath = process.env.DUEL_CHROMIUM || "/usr/bin/chromium";

const welcomeTappable = () => {
  try {
    const c = JSON.parse(Module.ccall("duel_control", "string", ["string"], ["WelcomePlayButton"]));
    return c.x !== undefined;
  } catch { return false; }
};

// The page's CDP session slowed down as a phone on a slow mobile network.
async function throttle(context, page, cpu) {
  if (opts.network === "none") return;
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", {
    offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 });
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: cpu });
  return cdp;
}

// One visit: navigation to a tappable welcome screen, and what the page recorded on the way.
async function visit(context, url) {
  const page = await context.newPage();
  const cdp = await throttle(context, page, 4);
  // Frames longer than the game counts (0.1 s): the wall time they add to the start-up.
  await page.addInitScript(() => {
    const long = (window.benchLongFrames = []);
    let last = 0;
    const tick = (t) => {
      if (last && t - last > 100) long.push([Math.round(last), Math.round(t - last)]);
      last = t;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  await page.goto(url);
  // Polled from outside as well, so that a page without the start-up marks is timed too.
  await page.waitForFunction(welcomeTappable, null, { timeout: 120000, polling: 50 });
  const seen = await page.evaluate(() => performance.now());
  const info = await page.evaluate(() => {
    const res = {};
    for (const e of performance.getEntriesByType("resource")) {
      // duel.0123456789.wasm -> duel.wasm
      const name = e.name.split("/").pop().split("?")[0].replace(/\.[0-9a-f]{10}\./, ".");
      res[name] = { start: e.startTime, end: e.responseEnd, bytes: e.transferSize };
    }
    const nav = performance.getEntriesByType("navigation")[0];
    return { marks: window.gameStartup ? window.gameStartup.marks : {}, res,
             load: nav ? nav.loadEventEnd : 0, long: window.benchLongFrames.slice() };
  });
  if (cdp) await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  return { page, seen, ...info };
}

const TRACE_CATEGORIES = [
  "devtools.timeline", "disabled-by-default-devtools.timeline", "v8", "v8.wasm",
  "disabled-by-default-v8.wasm", "blink", "blink.user_timing", "gpu", "toplevel", "loading",
  "ServiceWorker", "disabled-by-default-devtools.timeline.frame",
  // With DUEL_BENCH_PROFILE=1 the traces carry V8's samples too (named wasm functions need a
  // link with --profiling-funcs).
  ...(process.env.DUEL_BENCH_PROFILE ? ["disabled-by-default-v8.cpu_profiler"] : [])];
// Runs `step`, with Chrome's trace written to PREFIX-name.json when --trace is given.
async function traced(browser, name, step) {
  if (!opts.trace) return step();
  await browser.startTracing(undefined, { path: `${opts.trace}-${name}.json`,
                                          categories: TRACE_CATEGORIES });
  try {
    return await step();
  } finally {
    await browser.stopTracing();
  }
}

async function once(url) {
  const browser = await chromium.launch({ executablePath, headless: true, args: ARGS });
  try {
    const context = await browser.newContext(PHONE);
    const first = await traced(browser, "first", () => visit(context, url));
    const page = first.page;
    const fps = await page.evaluate((seconds) => new Promise((resolve) => {
      let frames = 0;
      const start = performance.now();
      const tick = (t) => {
        ++frames;
        if (t - start < seconds * 1000) requestAnimationFrame(tick);
        else resolve(frames / ((t - start) / 1000));
      };
      requestAnimationFrame(tick);
    }), opts.fpsSeconds);
    const resolution = await page.evaluate(() => Module.gameResolution || null);
    // The return visit: once the worker holds this version and the launch is saved.
    await page.waitForFunction(() => navigator.serviceWorker &&
                                     navigator.serviceWorker.controller !== null &&
                                     Module.gameSyncIdle(), null, { timeout: 120000 });
    await page.close();
    const again = await traced(browser, "return", () => visit(context, url));
    return { ...first, fps, resolution, returnSeen: again.seen, returnMarks: again.marks,
             returnLong: again.long };
  } finally {
    await browser.close();
  }
}

const median = (xs) => {
  const s = xs.filter((x) => Number.isFinite(x)).sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)] : NaN;
};
const sec = (ms) => (Number.isFinite(ms) ? (ms / 1000).toFixed(2) : "-");

const { server, url } = await serve(opts.bundle);
try {
  for (const q of opts.queries) {
    const rows = [];
    for (let r = 0; r < opts.runs; ++r) {
      const o = await once(url + q);
      const m = o.marks, at = (k) => (m[k] ? m[k].at : NaN);
      const row = {
        load: o.load,
        wasm: o.res["duel.wasm"]?.end, data: o.res["duel.data"]?.end,
        wasmReady: at("wasmReady"), saved: at("savedDataRead"), main: at("main"),
        first: at("firstFrame"), game: at("gameScene"), welcome: at("welcome"), seen: o.seen,
        returnSeen: o.returnSeen,
        returnFirst: o.returnMarks.firstFrame ? o.returnMarks.firstFrame.at : NaN,
        returnWelcome: o.returnMarks.welcome ? o.returnMarks.welcome.at : NaN,
        bytes: ["duel.js", "duel.wasm", "duel.data"].reduce((a, f) => a + (o.res[f]?.bytes || 0), 0),
        welcomeGame: m.welcome ? m.welcome.game * 1000 : NaN,
        welcomeFrames: m.welcome ? m.welcome.frames : NaN,
        gameSceneGame: m.gameScene ? m.gameScene.game * 1000 : NaN,
        fps: o.fps, scale: o.resolution ? o.resolution.scale : NaN,
        buffer: o.resolution ? `${o.resolution.width}x${o.resolution.height}` : "-",
        // Wall time of frames beyond the 0.1 s a frame counts, after the first frame.
        // (A page without the marks: from the end of the downloads.)
        lost: o.long.filter(([t]) => t >= (m.firstFrame ? at("firstFrame")
                                          : Math.max(o.res["duel.wasm"]?.end || 0,
                                                     o.res["duel.data"]?.end || 0)))
                    .reduce((a, [, d]) => a + d - 100, 0),
      };
      rows.push(row);
      if (process.env.DUEL_BENCH_MARKS) {
        console.log("first visit " + JSON.stringify(m));
        console.log("return visit " + JSON.stringify(o.returnMarks) + " long frames " +
                    o.returnLong.map(([t, d]) => `${d}@${sec(t)}`).join(" "));
      }
      console.log(`${q || "(default)"} run ${r + 1}: load ${sec(row.load)} wasm ${sec(row.wasm)} ` +
                  `data ${sec(row.data)} wasmReady ${sec(row.wasmReady)} saved ${sec(row.saved)} ` +
                  `main ${sec(row.main)} firstFrame ${sec(row.first)} gameScene ${sec(row.game)} ` +
                  `(game ${sec(row.gameSceneGame)}) welcome ${sec(row.welcome)} (game ` +
                  `${sec(row.welcomeGame)}, ${row.welcomeFrames} frames) seen ${sec(row.seen)} ` +
                  `(${(row.bytes / 1e6).toFixed(2)} MB moved), return visit: firstFrame ` +
                  `${sec(row.returnFirst)} welcome ${sec(row.returnWelcome)} seen ` +
                  `${sec(row.returnSeen)} | ` +
                  `${row.fps.toFixed(1)} fps at scale ${row.scale} (${row.buffer}) | frames over 0.1 s ` +
                  `add ${sec(row.lost)} s: ${o.long.map(([t, d]) => `${d}@${sec(t)}`).join(" ")}`);
    }
    const med = (k) => median(rows.map((r) => r[k]));
    console.log(`${q || "(default)"} median: page+runtime to first frame ${sec(med("first"))} s, ` +
                `first frame to welcome ${sec(med("welcome") - med("first"))} s of which game ` +
                `time ${sec(med("welcomeGame"))} s, welcome tappable ${sec(med("seen"))} s, ` +
                `on a return visit ${sec(med("returnSeen"))} s (first frame ` +
                `${sec(med("returnFirst"))} s, welcome mark ${sec(med("returnWelcome"))} s), ` +
                `${med("fps").toFixed(1)} fps at scale ${med("scale")}`);
  }
} finally {
  server.close();
}
