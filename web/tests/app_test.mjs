// The page as an app on a phone (Debian's Chromium, headless, the phone's profile): it can be
// installed, a second visit plays with the network gone, a new version replaces the old one
// on the next launch, the server sends the bundle compressed and cacheable, and the loading
// bar tells the truth about the downloads.
//   node web/tests/app_test.mjs
// Each test serves its own copy of build/web, so that it can change or stop the server.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { serve } from "../serve.mjs";
import { PHONE, launchChromium, launchPersistent, openGame, tap, waitShown } from "./page_driver.mjs";

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..", "..");
const BUNDLE = path.join(ROOT, "build", "web");
// emscripten's own outputs, from which web/bundle.mjs made the bundle.
const LINK = process.env.DUEL_WEB_LINK || path.join(ROOT, "build", "web-cmake", "web-link");

let browser;
const temporary = [];

before(async () => {
  assert.ok(fs.existsSync(path.join(BUNDLE, "service-worker.js")),
            "build/web has no service worker: run tools/build-web.sh");
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  for (const dir of temporary) fs.rmSync(dir, { recursive: true, force: true });
});

function copyOf(folder) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "duel-app-"));
  temporary.push(dir);
  fs.cpSync(folder, dir, { recursive: true, preserveTimestamps: true });
  return dir;
}

// The page's service worker is active and controls it; resolves to the caches' names.
async function workerReady(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                             { timeout: 60000 });
  return page.evaluate(() => caches.keys());
}

// The versioned loader script the page names.
const loaderOf = (page) => page.evaluate(
    () => JSON.parse(document.getElementById("game-bundle").textContent).files.js);

async function until(what, check, timeoutMs) {
  const end = Date.now() + timeoutMs;
  while (!(await check())) {
    if (Date.now() > end) throw new Error("timed out waiting for " + what);
    await new Promise((r) => setTimeout(r, 200));
  }
}

function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers,
                                    body: Buffer.concat(chunks) }));
    }).on("error", reject);
  });
}

test("the server sends the bundle precompressed, versioned files for good, the rest revalidated",
     async () => {
  const { server, url } = await serve(BUNDLE);
  try {
    const page = (await get(url)).body.toString();
    const files = JSON.parse(/<script id="game-bundle"[^>]*>([^<]*)</.exec(page)[1]).files;
    const wasm = files.wasm;
    assert.match(wasm, /^duel\.[0-9a-f]{10}\.wasm$/);
    const cases = [
      // accepted encodings, the encoding sent
      ["br, gzip", "br"], ["gzip, deflate", "gzip"], ["br;q=0, gzip", "gzip"], ["", undefined],
    ];
    const plain = fs.readFileSync(path.join(BUNDLE, wasm));
    for (const [accept, encoding] of cases) {
      const r = await get(url + wasm, { "Accept-Encoding": accept });
      assert.equal(r.status, 200);
      assert.equal(r.headers["content-encoding"], encoding, `Accept-Encoding: ${accept}`);
      assert.equal(r.headers["content-type"], "application/wasm");
      assert.equal(r.headers["vary"], "Accept-Encoding");
      assert.match(r.headers["cache-control"], /immutable/);
      const ext = { br: ".br", gzip: ".gz" }[encoding] || "";
      assert.ok(r.body.equals(fs.readFileSync(path.join(BUNDLE, wasm + ext))), accept);
      if (encoding) assert.ok(r.body.length < plain.length / 2, `${encoding} is not smaller`);
    }
    // The page and the worker are asked anew each time: unchanged, they cost no body.
    for (const name of ["", "service-worker.js", "manifest.webmanifest"]) {
      const first = await get(url + name, { "Accept-Encoding": "gzip" });
      assert.equal(first.headers["cache-control"], "no-cache", name);
      assert.ok(first.headers.etag, `${name || "index.html"} has no ETag`);
      const again = await get(url + name, { "Accept-Encoding": "gzip",
                                            "If-None-Match": first.headers.etag });
      assert.equal(again.status, 304, name);
      assert.equal(again.body.length, 0);
      // Another encoding is another body: its tag differs.
      const other = await get(url + name, { "Accept-Encoding": "identity",
                                            "If-None-Match": first.headers.etag });
      assert.equal(other.status, 200, name);
    }
  } finally {
    server.close();
  }
});

test("the page is installable and asks to keep its storage at the first save", async () => {
  const { server, url } = await serve(BUNDLE);
  // Not a private window (which Chrome never offers to install from): a profile of its own.
  const context = await launchPersistent(copyOf(fs.mkdtempSync(path.join(os.tmpdir(), "p-"))),
                                         PHONE);
  try {
    const { page, seen } = await openGame(context, url, () => {
      window.persistAsked = 0;
      const ask = navigator.storage.persist.bind(navigator.storage);
      navigator.storage.persist = () => (++window.persistAsked, ask());
    });
    await workerReady(page);
    const cdp = await context.newCDPSession(page);
    const manifest = await cdp.send("Page.getAppManifest");
    assert.deepEqual(manifest.errors, [], "manifest errors");
    assert.match(manifest.url, /manifest\.webmanifest$/);
    const parsed = JSON.parse(manifest.data);
    assert.equal(parsed.display, "standalone");
    assert.equal(parsed.orientation, "portrait");
    assert.ok(parsed.icons.some((i) => i.sizes === "512x512" && i.purpose === "maskable"));
    // Chrome's own verdict: no "no-manifest", "no-matching-service-worker", icon or scope error.
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, [], "installability");
    // Every icon the manifest names is a PNG of its size.
    for (const icon of parsed.icons) {
      const png = (await get(new URL(icon.src, url).href)).body;
      const side = Number(icon.sizes.split("x")[0]);
      assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [side, side], icon.src);
    }
    // The launch is counted and saved on the way to the welcome screen: the first save.
    await waitShown(page, "WelcomePlayButton");
    await page.waitForFunction(() => Module.gameSyncRequests() > 0);
    assert.equal(await page.evaluate(() => window.persistAsked), 1);
    assert.deepEqual(seen.errors, [], "console errors");
  } finally {
    await context.close();
    server.close();
  }
});

test("a second visit plays with the server gone and the phone offline", async () => {
  const { server, url } = await serve(copyOf(BUNDLE));
  const context = await browser.newContext(PHONE);
  let closed = false;
  try {
    const { page } = await openGame(context, url + "?trace=1");
    const keys = await workerReady(page);
    assert.equal(keys.length, 1);
    // The launch is counted and written back before the page goes.
    await waitShown(page, "WelcomePlayButton");
    await page.waitForFunction(() => Module.gameSyncRequests() > 0 && Module.gameSyncIdle(), null,
                               { timeout: 90000 });
    await page.close();
    await new Promise((resolve) => server.close(resolve));
    closed = true;
    await context.setOffline(true);
    const again = await openGame(context, url + "?trace=1");
    // (Once the welcome panel has dropped into place.)
    await waitShown(again.page, "WelcomePlayButton");
    await again.page.waitForTimeout(500);
    await tap(again.page, "WelcomePlayButton");
    // A second launch opens the promotion window: closed, the table is the player's.
    await waitShown(again.page, "CrossPromoVid", 10000);
    await again.page.waitForTimeout(500);  // (its panel slides in)
    await tap(again.page, "PromoCloseButton");
    await tap(again.page, "TapToStartButton");
    await tap(again.page, "StartButton");
    await waitShown(again.page, "SelectSpot0");
    assert.ok(again.seen.trace.some((l) => l.kind === "money"), "no money line offline");
    assert.deepEqual(again.seen.errors, [], "console errors offline");
  } finally {
    await context.close();
    if (!closed) server.close();
  }
});

test("a new version waits for the next launch, then replaces the old one and its cache",
     async () => {
  assert.ok(fs.existsSync(path.join(LINK, "duel.js")), `${LINK} is missing: run tools/build-web.sh`);
  const served = copyOf(BUNDLE);
  const { server, url } = await serve(served);
  const context = await browser.newContext(PHONE);
  try {
    const first = await openGame(context, url);
    const [oldCache] = await workerReady(first.page);
    const oldLoader = await loaderOf(first.page);

    // The next build while the game runs: another loader script, so other versioned names
    // and another version.
    const link = copyOf(LINK);
    fs.appendFileSync(path.join(link, "duel.js"), "\n// the next build\n");
    execFileSync(process.execPath, [path.join(ROOT, "web", "bundle.mjs"), "--link", link,
                                    "--page", path.join(ROOT, "web", "page"), "--remote-config",
                                    path.join(ROOT, "game", "assets", "remote_config.json"),
                                    "--out", served], { stdio: ["ignore", "ignore", "inherit"] });

    // The browser finds it (as a launch does) and installs it beside the running version,
    // which goes on as it is. (Headless Chromium under Playwright has been seen to hold the
    // update's request back until about a minute after the worker's install.)
    await first.page.evaluate(async () => {
      await (await navigator.serviceWorker.getRegistration()).update();
    });
    await until("the new version to be installed", () => first.page.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return r && r.waiting !== null;
    }), 90000);
    const both = await first.page.evaluate(() => caches.keys());
    assert.equal(both.length, 2, JSON.stringify(both));
    assert.ok(both.includes(oldCache));
    assert.equal(await loaderOf(first.page), oldLoader);
    await waitShown(first.page, "WelcomePlayButton");
    await first.page.close();

    // The next launch is the new version's, and only its cache is left.
    // (The old worker lets go once its last page is gone, which the browser notes a moment
    // after the close: a launch in that moment may still be the old version's.)
    let next;
    for (let i = 0; i < 5; ++i) {
      if (next) await next.page.close();
      await new Promise((r) => setTimeout(r, 300));
      next = await openGame(context, url);
      if ((await loaderOf(next.page)) !== oldLoader) break;
    }
    const newLoader = await loaderOf(next.page);
    assert.notEqual(newLoader, oldLoader);
    assert.ok(fs.existsSync(path.join(served, newLoader)));
    await until("the old cache to go", () => next.page.evaluate(async (old) => {
      const keys = await caches.keys();
      return keys.length === 1 && keys[0] !== old;
    }, oldCache), 30000);
    await waitShown(next.page, "WelcomePlayButton");
    assert.deepEqual(next.seen.errors, [], "console errors");
  } finally {
    await context.close();
    server.close();
  }
});

test("the loading bar is full only once every download has arrived", async () => {
  const { server, url } = await serve(BUNDLE);
  const context = await browser.newContext(PHONE);
  try {
    // The bar's width at each change, with the time: the downloads' end marks tell when each
    // file had arrived. A slowed network makes the downloads last long enough to compare.
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", {
      offline: false, latency: 20, downloadThroughput: 1e6, uploadThroughput: 1e6 });
    await page.addInitScript(() => {
      window.loadingBar = [];
      addEventListener("DOMContentLoaded", () => {
        const fill = document.getElementById("fill");
        new MutationObserver(() => window.loadingBar.push([performance.now(),
                                                        parseFloat(fill.style.width)]))
            .observe(fill, { attributes: true, attributeFilter: ["style"] });
      });
    });
    await page.goto(url);
    await page.waitForFunction(() => document.body.dataset.state === "running", null,
                               { timeout: 120000 });
    const { bar, marks } = await page.evaluate(() => ({ bar: window.loadingBar,
                                                        marks: window.gameStartup.marks }));
    const arrived = Math.max(...["js", "wasm", "data"].map((f) => marks[f + "Downloaded"].at));
    const full = bar.find(([, width]) => width >= 99.95);
    assert.ok(full, "the bar never filled");
    // (The end mark comes a stream step after the last bytes: a little leeway for that, far
    // less than the part of the wasm file that a compressed length would leave uncounted.)
    assert.ok(full[0] >= arrived - 100, `the bar was full at ${full[0].toFixed(0)} ms, the ` +
                                        `last download arrived at ${arrived.toFixed(0)} ms`);
    // And it moved on the way: not one jump from nothing to full.
    assert.ok(bar.filter(([, w]) => w > 5 && w < 95).length >= 3, JSON.stringify(bar));
    const widths = bar.map(([, w]) => w);
    assert.deepEqual(widths, [...widths].sort((a, b) => a - b), "the bar went back");
  } finally {
    await context.close();
    server.close();
  }
});
