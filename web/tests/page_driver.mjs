// What the browser tests share: Debian's Chromium started headless with software WebGL2
// (through playwright-core, which never downloads a browser), the phone's profile, and a page
// of the game with everything it says collected.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";

// The phone: 412x915 CSS pixels at 2.6 device pixels each, touch, portrait.
export const PHONE = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.6,
                       isMobile: true, hasTouch: true };

function findChromium() {
  if (process.env.DUEL_CHROMIUM) return process.env.DUEL_CHROMIUM;
  for (const dir of ["/usr/bin", ...(process.env.PATH || "").split(":")]) {
    for (const name of ["chromium", "chromium-browser"]) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  throw new Error("no chromium on PATH (tools/install-deps.sh installs Debian's)");
}

let chromium;
try {
  ({ chromium } = await import("playwright-core"));
} catch {
  console.error("browser tests: playwright-core is missing; run tools/install-deps.sh (npm ci)");
  process.exit(1);
}

const OPTIONS = {
    executablePath: findChromium(),
    headless: true,
    // Software WebGL2; no sandbox (CI runs as root); nothing talks to the outside.
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox",
           "--disable-background-networking", "--disable-component-update",
           "--disable-default-apps", "--disable-sync", "--disable-extensions",
           "--no-first-run", "--no-default-browser-check", "--metrics-recording-only",
           "--disable-features=Translate,MediaRouter,OptimizationHints,DialMediaRouteProvider"],
};

/// Starts the browser, with `args` added to its command line.
export function launchChromium(args = []) {
  return chromium.launch({ ...OPTIONS, args: [...OPTIONS.args, ...args] });
}

/// Starts the browser with a profile in `dir` that it keeps, as a phone's browser does (an
/// installed app needs one); resolves to its one context, with `contextOptions` (PHONE).
export function launchPersistent(dir, contextOptions) {
  return chromium.launchPersistentContext(dir, { ...OPTIONS, ...contextOptions });
}

/// Opens the game at `url` in a new page of `context` and waits until it runs. `seen` collects
/// what the page says: trace lines (parsed), console errors and uncaught exceptions, and the
/// other console lines. `init`, when given, runs in the page before its own scripts;
/// `prepare(page)`, when given, is awaited before the page is opened (to emulate the device).
export async function openGame(context, url, init = null, prepare = null) {
  const page = await context.newPage();
  if (init) await page.addInitScript(init);
  if (prepare) await prepare(page);
  const seen = { trace: [], errors: [], lines: [] };
  page.on("console", (m) => {
    const text = m.text();
    if (m.type() === "error") seen.errors.push(text);
    else if (text.startsWith('{"frame"')) seen.trace.push(JSON.parse(text));
    else seen.lines.push(text);
  });
  page.on("pageerror", (e) => seen.errors.push("uncaught: " + e.message));
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.state === "running" ||
                                   document.body.dataset.state === "failed", null,
                             { timeout: 60000 });
  assert.equal(await page.evaluate(() => document.body.dataset.state), "running",
               "the game did not start: " + seen.errors.join("; "));
  return { page, seen };
}

/// What the game says of the named control (shown, its rectangle, and where a press reaches
/// it), as fractions of the canvas from its top-left.
export async function control(page, name) {
  return JSON.parse(await page.evaluate(
      (n) => Module.ccall("duel_control", "string", ["string"], [n]), name));
}

/// Waits until one of `names` (a name or a list) is shown; resolves to that name.
export async function waitShown(page, names, timeoutMs = 60000) {
  const list = Array.isArray(names) ? names : [names];
  const end = Date.now() + timeoutMs;
  for (;;) {
    for (const n of list) if ((await control(page, n)).shown) return n;
    if (Date.now() > end) throw new Error(`none of ${list.join(", ")} was shown in time`);
    await page.waitForTimeout(100);
  }
}

// Resolves after the page has shown two more animation frames: the game stepped at least once.
function nextFrames(page) {
  return page.evaluate(() => new Promise((done) =>
      requestAnimationFrame(() => requestAnimationFrame(() => done()))));
}

/// Taps the named control with a finger once a press reaches it and it holds still: a control
/// that slides in (the welcome panel drops into place) is where it was asked for only once it
/// has stopped, and a tap on its old place would land beside it.
export async function tap(page, name, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  let seen = null;
  for (;;) {
    const c = await control(page, name);
    if (c.x !== undefined && seen && c.x === seen.x && c.y === seen.y) {
      const box = await page.locator("#canvas").boundingBox();
      await page.touchscreen.tap(box.x + c.x * box.width, box.y + c.y * box.height);
      return;
    }
    if (Date.now() > end) throw new Error(`${name} could not be tapped`);
    seen = c.x !== undefined ? c : null;
    if (seen) await nextFrames(page);
    else await page.waitForTimeout(100);
  }
}
