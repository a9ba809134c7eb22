// The browser build played in Debian's Chromium (headless, software WebGL2) in a phone's
// profile, driven by touch through Playwright:
//   node web/tests/browser_test.mjs
// It serves build/web on 127.0.0.1 and needs build/release/duel for the comparison with the
// headless game (DUEL_NATIVE_BIN to point elsewhere). Screenshots go to build/web-tests/.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { serve } from "../serve.mjs";
import { PHONE, control, launchChromium, openGame as openPage, tap, waitShown } from "./page_driver.mjs";
import { decodePng, luminanceSpread, meanDifference } from "./png.mjs";

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..", "..");
const BUNDLE = path.join(ROOT, "build", "web");
const SHOTS = path.join(ROOT, "build", "web-tests");
const NATIVE = process.env.DUEL_NATIVE_BIN || path.join(ROOT, "build", "release", "duel");
const VIDEO_COLOURS = process.env.DUEL_VIDEO_COLOURS ||
                      path.join(ROOT, "build", "release", "tests", "video_colours");

let browser, server, baseUrl;

before(async () => {
  assert.ok(fs.existsSync(path.join(BUNDLE, "index.html")),
            "build/web/index.html is missing: run tools/build-web.sh");
  fs.mkdirSync(SHOTS, { recursive: true });
  ({ server, url: baseUrl } = await serve(BUNDLE));
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  server?.close();
});

// `init` runs in the page before its own scripts (to break something on purpose); `prepare`
// is awaited before the page opens.
function openGame(context, query = "", init = null, prepare = null) {
  return openPage(context, baseUrl + query, init, prepare);
}

// The drawing buffer's figures (Module.gameResolution), checked against the canvas itself.
async function resolution(page) {
  const r = await page.evaluate(() => ({ ...Module.gameResolution, canvasWidth: canvas.width,
                                         canvasHeight: canvas.height }));
  assert.deepEqual([r.canvasWidth, r.canvasHeight], [r.width, r.height], "the canvas's size");
  assert.ok(Math.abs(r.width - r.screenWidth * r.scale) <= 1 &&
            Math.abs(r.height - r.screenHeight * r.scale) <= 1, JSON.stringify(r));
  return r;
}

async function shot(page, name) {
  const file = path.join(SHOTS, name + ".png");
  await page.screenshot({ path: file, scale: "css" });
  return decodePng(fs.readFileSync(file));
}

function lastMoney(trace) {
  const lines = trace.filter((l) => l.kind === "money");
  return lines.length ? lines[lines.length - 1].PlayerMoney : undefined;
}

test("a phone plays a duel by touch, and the money survives a reload", async () => {
  const context = await browser.newContext(PHONE);
  try {
    const { page, seen } = await openGame(context, "?trace=1");
    assert.deepEqual(await page.evaluate(() => [innerWidth, innerHeight]), [412, 915]);
    // The game's screen is the page in device pixels, capped.
    const screen = await resolution(page);
    assert.ok(screen.screenWidth > 412 && screen.screenWidth <= 412 * 2.6 &&
              screen.screenHeight > 915, `screen ${screen.screenWidth}x${screen.screenHeight}`);

    const pictures = [];
    // The welcome screen greets the player first, after the loading screen's short wait and
    // the splash's cover: well inside two seconds of game time, whatever the page adds. How
    // quickly the machine gets there is not the game's to promise, so only the bound above.
    await waitShown(page, "WelcomePlayButton");
    await page.waitForFunction(() => window.gameStartup.marks.welcome);
    const marks = await page.evaluate(() => window.gameStartup.marks);
    const order = ["page", "wasmReady", "main", "firstFrame", "gameScene", "welcome"];
    for (let i = 1; i < order.length; ++i)
      assert.ok(marks[order[i - 1]].at <= marks[order[i]].at, `start-up steps out of order: ${
                JSON.stringify(marks)}`);
    assert.ok(marks.welcome.game > 0 && marks.welcome.game < 2,
              `the start-up took ${marks.welcome.game} s of game time`);
    // Software GL rarely draws the full size at 60 fps: within a second or so of frames the
    // drawing buffer is then smaller (never below its floor), and every tap below goes through
    // at that size. A machine fast enough keeps the full size, which is no fault of the game's.
    await page.waitForFunction(() => Module.gameResolution && Module.gameResolution.scale < 1,
                               null, { timeout: 20000 }).catch(() => {});
    const lowered = await resolution(page);
    assert.ok(lowered.scale <= 1 && lowered.scale >= lowered.minScale, JSON.stringify(lowered));
    await tap(page, "WelcomePlayButton");
    assert.equal(await page.evaluate(() => Module.gameAudioResumed), true,
                 "the first touch resumes the sound");
    await waitShown(page, "TapToStartButton");
    pictures.push(["tap-to-start", await shot(page, "1-tap-to-start")]);
    await tap(page, "TapToStartButton");
    await waitShown(page, "StartButton");
    pictures.push(["bet", await shot(page, "2-bet")]);
    await tap(page, "StartButton");
    // A chamber of the barrel takes the bullet.
    await waitShown(page, "SelectSpot0");
    pictures.push(["chamber", await shot(page, "3-chamber")]);
    let loaded = false;
    for (let k = 0; k < 6 && !loaded; ++k) {
      if ((await control(page, "SelectSpot" + k)).x === undefined) continue;
      await tap(page, "SelectSpot" + k);
      loaded = true;
    }
    assert.ok(loaded, "no chamber could be tapped");
    await waitShown(page, "DuelTimer");
    pictures.push(["duel", await shot(page, "4-duel")]);
    // Shoot now (or let the timer shoot if the press area is covered).
    try { await tap(page, "Input", 2000); } catch { /* the timer shoots */ }
    const result = await waitShown(page, ["GameWonCanvas", "GameLostCanvas", "GameDrawCanvas",
                                          "GameDrawSurvivorsCanvas"], 60000);
    await page.waitForTimeout(1500);  // the result screen's own animation
    pictures.push(["result " + result, await shot(page, "5-result")]);

    for (const [what, p] of pictures)
      assert.ok(luminanceSpread(p) > 8, `the ${what} screenshot is flat`);
    for (let i = 1; i < pictures.length; ++i)
      assert.ok(meanDifference(pictures[i - 1][1], pictures[i][1]) > 2,
                `the ${pictures[i - 1][0]} and ${pictures[i][0]} screenshots are the same`);
    assert.deepEqual(seen.errors, [], "console errors");
    const shots = seen.trace.filter((l) => l.kind === "shot");
    assert.ok(shots.length > 0, "nobody shot");

    // Turning the phone: the screen follows, the drawing buffer keeps to its scale of it.
    await page.setViewportSize({ width: 915, height: 412 });
    await page.waitForFunction(() => Module.gameResolution.screenWidth > Module.gameResolution.screenHeight);
    const turned = await resolution(page);
    assert.ok(Math.abs(turned.width - turned.screenWidth * turned.scale) <= 1 &&
              Math.abs(turned.height - turned.screenHeight * turned.scale) <= 1,
              JSON.stringify(turned));

    // The money the result left is in the store and written back to IndexedDB.
    const money = lastMoney(seen.trace);
    assert.notEqual(money, undefined);
    // Software GL keeps the page busy, so IndexedDB answers slowly here: allow it time.
    await page.waitForFunction(() => Module.gameSyncIdle(), null, { timeout: 90000 });
    await page.close();
    const again = await openGame(context, "?trace=1");
    await again.page.waitForFunction(() => true);
    const end = Date.now() + 20000;
    while (lastMoney(again.seen.trace) === undefined && Date.now() < end)
      await again.page.waitForTimeout(100);
    const first = again.seen.trace.find((l) => l.kind === "money");
    assert.ok(first, "no money line after the reload");
    assert.equal(first.PlayerMoney, money, "the money after the reload");
    assert.deepEqual(again.seen.errors, [], "console errors after the reload");
  } finally {
    await context.close();
  }
});

test("the bot in the page plays the same levels as duel --headless", async () => {
  const plan = "levels=2,shoot=perfect", seed = 3;
  const context = await browser.newContext(PHONE);
  let webTrace;
  try {
    const { page, seen } = await openGame(
        context, `?autoplay=${encodeURIComponent(plan)}&seed=${seed}&trace=1&speed=max`);
    await page.waitForFunction(() => document.body.dataset.state === "running", null);
    const end = Date.now() + 240000;
    while (!seen.lines.some((l) => l.startsWith("duel: stopped")) && Date.now() < end)
      await page.waitForTimeout(250);
    assert.ok(seen.lines.some((l) => l.startsWith("duel: stopped")), "the bot did not finish");
    assert.deepEqual(seen.errors, [], "console errors");
    webTrace = seen.trace;
  } finally {
    await context.close();
  }

  assert.ok(fs.existsSync(NATIVE), `${NATIVE} is missing: build the release preset first`);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "duel-web-"));
  try {
    const traceFile = path.join(dir, "trace.jsonl");
    execFileSync(NATIVE, ["--headless", "--seed", String(seed), "--autoplay", plan,
                          "--data-dir", path.join(dir, "data"), "--trace", traceFile],
                 { stdio: ["ignore", "ignore", "inherit"], timeout: 120000 });
    const nativeTrace = fs.readFileSync(traceFile, "utf8").trim().split("\n").map((l) => JSON.parse(l));
    const levels = (t) => t.filter((l) => l.kind === "lifecycle" &&
                                          /^Level(Completed|Failed)/.test(l.step));
    assert.ok(levels(nativeTrace).length >= 2, "the headless run finished no levels");
    assert.deepEqual(levels(webTrace), levels(nativeTrace), "level results");
    // Beyond the results: the whole game, line for line, but for where the log says the
    // sound plays.
    const game = (t) => t.filter((l) => l.kind !== "log").map((l) => JSON.stringify(l));
    assert.deepEqual(game(webTrace), game(nativeTrace), "the traces");
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

for (const [name, viewport] of [["landscape", { width: 915, height: 412 }],
                                ["portrait 9:21", { width: 412, height: 961 }]]) {
  test(`a ${name} screen shows all four seats`, async () => {
    const context = await browser.newContext({ ...PHONE, viewport });
    try {
      // At the game's own pace: as fast as the machine allows, the duel timer is up for a few
      // of its frames only, which the polling below can miss on a fast machine.
      const { page, seen } = await openGame(
          context, "?autoplay=" + encodeURIComponent("levels=1,table=4,shoot=never"));
      await waitShown(page, "DuelTimer", 120000);
      const picture = await shot(page, "seats-" + name.replace(/[^a-z0-9]+/g, "-"));
      assert.ok(luminanceSpread(picture) > 8, "the screenshot is flat");
      const seats = JSON.parse(await page.evaluate(() => Module.ccall("duel_seats", "string", [], [])));
      assert.equal(seats.length, 4, "seats at the table");
      // Held sideways the table has the part of the screen beside the HUD's column.
      const table = (await control(page, "TableArea")).rect;
      const edge = table[0] + table[2];
      assert.ok(viewport.width > viewport.height ? edge < 0.75 : edge > 0.999, `table to ${edge}`);
      for (const [i, s] of seats.entries()) {
        assert.ok(s.z > 0, `seat ${i} is behind the camera`);
        assert.ok(s.x > 0.02 && s.x < edge - 0.02 && s.y > 0.02 && s.y < 0.98,
                  `seat ${i} at (${s.x.toFixed(3)}, ${s.y.toFixed(3)}) is off the table's part`);
      }
      assert.deepEqual(seen.errors, [], "console errors");
    } finally {
      await context.close();
    }
  });
}

// A phone with a notch and a home bar, held upright and sideways (the insets the browser's
// env(safe-area-inset-*) gives, emulated through the DevTools protocol, per orientation).
const UPRIGHT = { viewport: { width: 390, height: 844 }, insets: { top: 47, right: 0, bottom: 34, left: 0 } };
const SIDEWAYS = { viewport: { width: 844, height: 390 }, insets: { top: 0, right: 47, bottom: 21, left: 47 } };

// Checks that the named element is shown and lies inside the safe area of `held`; `finger`: it
// is a control, at least 44 CSS pixels wide and high. Resolves to its size in CSS pixels.
async function fitsSafely(page, name, held, finger = true) {
  const c = await control(page, name);
  assert.ok(c.shown && c.rect, `${name} is not shown`);
  const box = await page.locator("#canvas").boundingBox();
  const [l, t, w, h] = c.rect;
  const r = { left: box.x + l * box.width, top: box.y + t * box.height, width: w * box.width,
              height: h * box.height };
  const { viewport: v, insets: i } = held;
  const where = `${name}: ${r.width.toFixed(1)}x${r.height.toFixed(1)} at ${r.left.toFixed(1)}, ${
                r.top.toFixed(1)} on ${v.width}x${v.height}`;
  if (finger) assert.ok(r.width >= 44 && r.height >= 44, `${where} is smaller than a finger`);
  assert.ok(r.left >= i.left - 0.5 && r.top >= i.top - 0.5 &&
            r.left + r.width <= v.width - i.right + 0.5 &&
            r.top + r.height <= v.height - i.bottom + 0.5,
            `${where} is outside the safe area ${JSON.stringify(i)}`);
  return [r.width, r.height];
}

// Emulates `held`'s insets, and its viewport when the page is open.
async function hold(page, cdp, held, resize) {
  await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: held.insets });
  if (resize) await page.setViewportSize(held.viewport);
}

for (const [name, first, turned] of [["upright", UPRIGHT, SIDEWAYS], ["sideways", SIDEWAYS, UPRIGHT]]) {
  test(`held ${name} with a notch, every control takes a finger inside the safe area, and a turn lays it out again`, async () => {
    const context = await browser.newContext({ ...PHONE, viewport: first.viewport, deviceScaleFactor: 3 });
    try {
      let cdp;
      const { page, seen } = await openGame(context, "", null, async (p) => {
        cdp = await context.newCDPSession(p);
        await hold(p, cdp, first, false);
      });
      assert.deepEqual(await page.evaluate(() => [Module.gameSafeArea.top, Module.gameSafeArea.bottom,
                                                   Module.gameSafeArea.left]),
                       [first.insets.top, first.insets.bottom, first.insets.left]);
      const sizes = {};
      const check = async (names, held = first) => {
        for (const n of names) sizes[n] = await fitsSafely(page, n, held);
      };
      await waitShown(page, "WelcomePlayButton");
      await page.waitForTimeout(1000);  // the welcome panel slides into place
      await check(["WelcomePlayButton"]);
      await tap(page, "WelcomePlayButton");
      await waitShown(page, "TapToStartButton");
      await check(["MusicToggle", "SfxToggle"]);
      await fitsSafely(page, "MoneyBar", first, false);
      await shot(page, `safe-${name}-1-tap-to-start`);
      await tap(page, "TapToStartButton");
      await waitShown(page, "StartButton");
      await check(["BetMinusButton", "BetPlusButton", "TableMinusButton", "TablePlusButton",
                   "StartButton"]);
      await shot(page, `safe-${name}-2-bet`);
      await tap(page, "StartButton");
      await waitShown(page, "SelectSpot0");
      const spots = [0, 1, 2, 3, 4, 5].map((k) => "SelectSpot" + k);
      await check(spots);
      await fitsSafely(page, "RoundText", first, false);
      await shot(page, `safe-${name}-3-chamber`);
      // The phone turns: the insets are read again and the HUD is laid out for the new shape.
      await hold(page, cdp, turned, true);
      await page.waitForFunction((w) => Module.gameSafeArea.left === w, turned.insets.left);
      const end = Date.now() + 20000;
      for (;;) {
        try {
          await check(spots, turned);
          await fitsSafely(page, "RoundText", turned, false);
          break;
        } catch (e) {
          if (Date.now() > end) throw e;
          await page.waitForTimeout(100);
        }
      }
      await shot(page, `safe-${name}-4-turned`);
      console.log(`held ${name}: control sizes in CSS pixels ${JSON.stringify(sizes)}`);
      assert.deepEqual(seen.errors, [], "console errors");
    } finally {
      await context.close();
    }
  });
}

// What the promotion video surface on the named object shows now (see duel_video).
async function video(page, name = "PromoVideo") {
  return JSON.parse(await page.evaluate(
      (n) => Module.ccall("duel_video", "string", ["string"], [n]), name));
}

// The native decoder's mean colour of every frame of a shipped promotion clip.
const nativeColours = new Map();
function nativeFrames(clip) {
  if (!nativeColours.has(clip)) {
    assert.ok(fs.existsSync(VIDEO_COLOURS), `${VIDEO_COLOURS} is missing: build the release preset first`);
    const out = execFileSync(VIDEO_COLOURS, [path.join(ROOT, "game", "assets", "promo", clip)],
                             { encoding: "utf8", timeout: 30000 });
    nativeColours.set(clip, JSON.parse(out));
  }
  return nativeColours.get(clip);
}

// A second launch opens the promotion window at once (the first one keeps it hidden): load the
// page, let the game scene count the launch and save it, and load the page again.
async function secondLaunch(context) {
  const first = await openGame(context, "?trace=1");
  await waitShown(first.page, "WelcomePlayButton");
  assert.equal((await control(first.page, "CrossPromoVid")).shown, false,
               "the first launch shows the promotion window");
  await first.page.waitForFunction(() => Module.gameSyncIdle(), null, { timeout: 90000 });
  await first.page.close();
}

test("the promotion window's clip plays in the page with the native decoder's colours", async () => {
  const context = await browser.newContext(PHONE);
  try {
    await secondLaunch(context);
    const { page, seen } = await openGame(context, "?trace=1");
    await waitShown(page, "CrossPromoVid");
    // Pictures for a little more than the clip's length, so its end comes once.
    const samples = [];
    let wrapped = false;
    const end = Date.now() + 30000;
    while (Date.now() < end) {
      const v = await video(page);
      if (v.pictureTime >= 0 && (!samples.length || samples.at(-1).hash !== v.hash)) {
        if (samples.length && v.pictureTime < samples.at(-1).pictureTime - 1) wrapped = true;
        samples.push(v);
      }
      if (wrapped && samples.length >= 12 && samples.at(-1).pictureTime > 0.5) break;
      await page.waitForTimeout(80);
    }
    await shot(page, "6-promo-clip");
    assert.ok(samples.length > 0, "no picture of the clip arrived: " + seen.errors.join("; "));
    const reference = nativeFrames(samples[0].clip);
    assert.deepEqual([samples[0].width, samples[0].height], [reference.width, reference.height]);
    const distinct = new Set(samples.map((s) => s.hash));
    assert.ok(distinct.size >= 6, `only ${distinct.size} different pictures arrived`);
    // The clip loops: after its last picture it starts over and moves on.
    assert.ok(wrapped, "the clip did not start over after its end: " +
                       samples.map((s) => s.pictureTime.toFixed(2)).join(" "));
    // Sampled as often as the page answers, which a busy machine does slowly: the last picture
    // is past the start, within the clip's length.
    const clipLength = reference.frames.length / reference.frameRate;
    assert.ok(samples.at(-1).pictureTime > 0.5 && samples.at(-1).pictureTime < clipLength,
              "the pictures stopped after the clip started over");
    const count = reference.frames.length;
    for (const s of samples) {
      assert.ok(s.spread > 8, `the picture at ${s.pictureTime} s is flat (spread ${s.spread})`);
      // The browser's element plays by itself, so its picture may be a frame or two away from
      // the time it states; its mean colour must match the native decoder's near that time.
      const at = Math.round(s.pictureTime * reference.frameRate);
      let best = Infinity;
      for (let k = at - 2; k <= at + 2; ++k) {
        const n = reference.frames[((k % count) + count) % count];
        best = Math.min(best, Math.max(...n.map((c, i) => Math.abs(c - s.mean[i]))));
      }
      assert.ok(best < 6, `${s.clip} at ${s.pictureTime} s: mean colour ` +
                           `${s.mean.map((c) => c.toFixed(1))} is ${best.toFixed(1)} off the native decoder's`);
    }
    // Closed, the window lets go of its video element: nothing plays on unseen.
    await tap(page, "WelcomePlayButton");
    await tap(page, "PromoCloseButton");
    await page.waitForFunction(() => Object.keys(Module.gameVideos.open).length == 0, null,
                               { timeout: 10000 });
    assert.equal((await control(page, "CrossPromoVid")).shown, false);
    assert.deepEqual(seen.errors, [], "console errors");
    await page.close();

    // A clip the browser cannot decode: one clear line, and the window stays up with no
    // picture (the image's own colour) and its buttons.
    const broken = await openGame(context, "?trace=1", () => {
      const make = URL.createObjectURL;
      URL.createObjectURL = (blob) => make(blob && blob.type === "video/mp4"
          ? new Blob([new Uint8Array(4096).fill(7)], { type: "video/mp4" }) : blob);
    });
    await waitShown(broken.page, "CrossPromoVid");
    const until = Date.now() + 30000;
    while (!broken.seen.errors.length && Date.now() < until) await broken.page.waitForTimeout(100);
    await broken.page.waitForTimeout(2000);  // and nothing more is said about it
    assert.equal(broken.seen.errors.length, 1, "errors: " + broken.seen.errors.join("; "));
    assert.match(broken.seen.errors[0],
                 /PromoVideoSurface 'PromoVideo': the browser cannot play \/.*\.mp4: /);
    assert.equal((await control(broken.page, "CrossPromoVid")).shown, true);
    assert.equal((await video(broken.page)).pictureTime, -1);
    // Past the welcome screen the window's buttons take presses as ever.
    await waitShown(broken.page, "WelcomePlayButton");
    await tap(broken.page, "WelcomePlayButton");
    // The tap reaches the game on one of its next frames, and the welcome screen then goes.
    let pressable = false;
    for (const until = Date.now() + 30000; !pressable && Date.now() < until;) {
      pressable = !(await control(broken.page, "WelcomePlayButton")).shown &&
                  (await control(broken.page, "PromoPlayButton")).x !== undefined;
      if (!pressable) await broken.page.waitForTimeout(100);
    }
    assert.ok(pressable, "the play button cannot be pressed");
    await shot(broken.page, "7-promo-clip-broken");
    assert.equal(broken.seen.errors.length, 1, "errors: " + broken.seen.errors.join("; "));
  } finally {
    await context.close();
  }
});
