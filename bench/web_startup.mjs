// Start-up and frame rate of the browser build in headless Chromium (software WebGL2), in the
// browser tests' phone profile:
//   node bench/web_startup.mjs [--runs N] [--bundle DIR] [--query Q]... [--fps-seconds S]
// For each query (default: "" and "?resolution=full", the page with and without dynamic
// resolution), N first launches (a fresh browser profile each, so nothing is cached and the
// saved data is empty) are timed from the navigation to the welcome screen's button taking a
// tap; then the frames per second are counted with the welcome screen up, and the drawing
// buffer's scale is read. Prints one line per run and the medians. Run it under
// `taskset -c 2-14` beside nothing else of yours, and say the machine's load (uptime).
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { serve } from "../web/serve.mjs";

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const opts = { runs: 3, bundle: path.join(ROOT, "build", "web"), queries: [], fpsSeconds: 5 };
for (let i = 2; i < process.argv.length; ++i) {
  const a = process.argv[i], v = process.argv[i + 1];
  if (a === "--runs") opts.runs = Number(v), ++i;
  else if (a === "--bundle") opts.bundle = path.resolve(v), ++i;
  else if (a === "--query") opts.queries.push(v), ++i;
  else if (a === "--fps-seconds") opts.fpsSeconds = Number(v), ++i;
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

async function once(url) {
  const browser = await chromium.launch({ executablePath, headless: true, args: ARGS });
  try {
    const page = await (await browser.newContext(PHONE)).newPage();
    // Frames longer than the game counts (0.1 s): the wall time they add to the start-up.
    await page.addInitScript(() => {
      const long = (window.gameLongFrames = []);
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
        const name = e.name.split("/").pop().split("?")[0];
        res[name] = { start: e.startTime, end: e.responseEnd };
      }
      const nav = performance.getEntriesByType("navigation")[0];
      return { marks: window.gameStartup ? window.gameStartup.marks : {}, res,
               load: nav ? nav.loadEventEnd : 0, long: window.gameLongFrames.slice() };
    });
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
    return { seen, fps, resolution, ...info };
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
      if (process.env.DUEL_BENCH_MARKS) console.log(JSON.stringify(m));
      console.log(`${q || "(default)"} run ${r + 1}: load ${sec(row.load)} wasm ${sec(row.wasm)} ` +
                  `data ${sec(row.data)} wasmReady ${sec(row.wasmReady)} saved ${sec(row.saved)} ` +
                  `main ${sec(row.main)} firstFrame ${sec(row.first)} gameScene ${sec(row.game)} ` +
                  `(game ${sec(row.gameSceneGame)}) welcome ${sec(row.welcome)} (game ` +
                  `${sec(row.welcomeGame)}, ${row.welcomeFrames} frames) seen ${sec(row.seen)} | ` +
                  `${row.fps.toFixed(1)} fps at scale ${row.scale} (${row.buffer}) | frames over 0.1 s ` +
                  `add ${sec(row.lost)} s: ${o.long.map(([t, d]) => `${d}@${sec(t)}`).join(" ")}`);
    }
    const med = (k) => median(rows.map((r) => r[k]));
    console.log(`${q || "(default)"} median: page+runtime to first frame ${sec(med("first"))} s, ` +
                `first frame to welcome ${sec(med("welcome") - med("first"))} s of which game ` +
                `time ${sec(med("welcomeGame"))} s, welcome tappable ${sec(med("seen"))} s, ` +
                `${med("fps").toFixed(1)} fps at scale ${med("scale")}`);
  }
} finally {
  server.close();
}
