// The page's analytics uploads, against collectors in this process (collector.mjs), as a
// studio points the browser build at the services with ?config=: the bot's game delivers every
// recorded event of Google Analytics and GameAnalytics once, and what a visit could not send
// while the collector was down arrives after a reload.
//   node web/tests/upload_test.mjs
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { serve } from "../serve.mjs";
import { Collector, KEYS } from "./collector.mjs";
import { PHONE, launchChromium, openGame } from "./page_driver.mjs";

const BUNDLE = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "..", "build", "web");

let browser, server, baseUrl;
const ANDROID_AGENT = "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 " +
                      "(KHTML, like Gecko) Chrome/120.0.0.0 Mobile Safari/537.36";
const collector = new Collector();

before(async () => {
  await collector.start();
  const settings = (interval) => JSON.stringify({ GameSettings: { Analytics: {
    GoogleAnalyticsEndpoint: collector.origin, GoogleAnalyticsMeasurementId: KEYS.measurementId,
    GoogleAnalyticsApiSecret: KEYS.apiSecret, GameAnalyticsEndpoint: collector.origin,
    GameAnalyticsGameKey: KEYS.gameKey, GameAnalyticsSecretKey: KEYS.secretKey,
    UploadIntervalSeconds: interval } } });
  ({ server, url: baseUrl } = await serve(BUNDLE, {
    extra: { "/collector.json": settings(0.5), "/settings/hourly.json": settings(3600),
             "/broken.json": "{\"GameSettings\": 4" } }));
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  server?.close();
  await collector.stop();
});

async function until(what, check, timeoutMs) {
  const end = Date.now() + timeoutMs;
  while (!(await check())) {
    if (Date.now() > end) throw new Error("timed out waiting for " + what);
    await new Promise((r) => setTimeout(r, 200));
  }
}

// Plays the bot's game in a new page and waits until it stopped and its data is written back.
async function play(context, query) {
  const game = await openGame(context, baseUrl + query);
  await until("the bot to finish", () => game.seen.lines.some((l) => l.startsWith("duel: stopped")),
              240000);
  return game;
}

// What the page's record holds that the services' APIs take, in the collector's terms, oldest
// first over every visit: Google Analytics' events (but those over the protocol's limits, such
// as the launch event's long details) by name and label; GameAnalytics' session starts, design
// and progression events by kind and id.
// Closing a tab pauses the game, and its pause event goes out at once, but the tab may be gone
// before that line of the record reaches IndexedDB (written back asynchronously): with
// `closed`, pause events are left out of the comparison.
async function recorded(page, closed = false) {
  // The bot's game keeps its record in a data folder of its own, a person's in /data.
  const read = (name) => page.evaluate((f) => {
    for (const folder of ["/autoplay-data", "/data"]) {
      try { return FS.readFile(folder + f, { encoding: "utf8" }); } catch { /* the other */ }
    }
    return "";
  }, "/analytics/" + name + ".jsonl");
  const lines = (text) => text.split("\n").filter((l) => l).map((l) => JSON.parse(l));
  const ga4 = lines(await read("google_analytics"))
      .filter((c) => c.op === "LogEvent" && [...c.action].length <= 100)
      .map((c) => c.category + "/" + c.label);
  const ga = [];
  for (const c of lines(await read("gameanalytics"))) {
    if (c.op === "Initialize") ga.push("user");
    if (c.op === "NewDesignEvent") ga.push("design/" + c.eventName);
    if (c.op === "NewProgressionEvent") ga.push("progression/" + c.status + ":" + c.progression01);
  }
  return closed ? withoutPauses({ ga4, ga }) : { ga4, ga };
}

function withoutPauses({ ga4, ga }) {
  const paused = (e) => e.includes("OnApplicationPause");
  return { ga4: ga4.filter((e) => !paused(e)), ga: ga.filter((e) => !paused(e)) };
}

function received(closed = false) {
  const ga4 = collector.received("google_analytics")
      .map((e) => e.body.name + "/" + e.body.params.label);
  const ga = collector.received("gameanalytics")
      .filter((e) => e.body.category !== "session_end")  // the client's own, at quit
      .map((e) => e.body.category === "user" ? "user" : e.body.category + "/" + e.body.event_id);
  return closed ? withoutPauses({ ga4, ga }) : { ga4, ga };
}

// Waits until the collector holds every recorded event (or times out), then compares.
async function expectAllDelivered(page, what, closed = false) {
  let want;
  await until(what, async () => {
    want = await recorded(page, closed);
    return JSON.stringify(received(closed)) === JSON.stringify(want);
  }, 60000).catch(() => {});
  assert.deepEqual(received(closed), want, what);
  return want;
}

test("the bot's game in the page delivers its analytics, and a reload sends what was left",
     async () => {
  collector.reset();
  // An Android phone's browser: GameAnalytics hears of the system from its user agent.
  const context = await browser.newContext({ ...PHONE, userAgent: ANDROID_AGENT });
  try {
    const plan = encodeURIComponent("levels=2");
    const first = await play(context, `?autoplay=${plan}&seed=3&config=collector.json&trace=1&speed=max`);
    const want = await expectAllDelivered(first.page, "every recorded event delivered");
    assert.ok(want.ga4.length >= 4 && want.ga.length > 10, "events recorded: " + JSON.stringify(want));
    assert.deepEqual(collector.violations, [], "requests the collector refused");
    assert.equal(collector.events.length, collector.received("google_analytics").length +
                 collector.received("gameanalytics").length, "no event arrived twice");
    // GameAnalytics also got the session's end, with its length, when the game stopped.
    await until("the session's end", () => collector.events.some((e) => e.body.category === "session_end"),
                20000);
    const ends = collector.events.filter((e) => e.body.category === "session_end");
    assert.equal(ends.length, 1);
    assert.ok(Number.isInteger(ends[0].body.length), "session_end carries its length");
    assert.equal(ends[0].body.platform, "android");
    assert.equal(ends[0].body.os_version, "android 14");
    // The trace says every upload, as natively. The collector holds a batch before its answer
    // is back in the page (on a fast machine the last batches go out with the quit), so the
    // trace is awaited, not read at once.
    const traced = (service, status) => first.seen.trace.some(
        (l) => l.kind === "upload" && l.service === service && l.events > 0 && l.status === status);
    await until("the uploads' answers in the trace",
                () => traced("google_analytics", 204) && traced("gameanalytics", 200), 20000)
        .catch(() => {});
    assert.ok(traced("google_analytics", 204), "a Google Analytics upload in the trace");
    assert.ok(traced("gameanalytics", 200), "a GameAnalytics upload in the trace");
    assert.deepEqual(first.seen.errors, [], "console errors");
    for (const secret of [KEYS.apiSecret, KEYS.secretKey]) {
      for (const l of first.seen.lines) assert.ok(!l.includes(secret), "a secret in the console: " + l);
      assert.ok(!JSON.stringify(first.seen.trace).includes(secret), "a secret in the trace");
    }
    // Written back to IndexedDB before the page goes (as a player's tab would be closed).
    await first.page.waitForFunction(() => Module.gameSyncIdle(), null, { timeout: 90000 });
    await first.page.close();

    // The collector is down for a whole visit: nothing is acknowledged, everything stays queued.
    await collector.stop();
    const before = collector.events.length;
    const second = await play(context, `?autoplay=${plan}&seed=4&config=collector.json&speed=max`);
    // A fast machine's bot may stop before its first upload was tried: the quit tries it.
    const saidFailed = () => second.seen.lines.some((l) => /upload failed .*retrying with back-off/.test(l));
    await until("the failed upload said", saidFailed, 30000).catch(() => {});
    assert.ok(saidFailed(), "the failed upload is said");
    await second.page.waitForFunction(() => Module.gameSyncIdle(), null, { timeout: 90000 });
    await second.page.close();
    assert.equal(collector.events.length, before);

    // Up again: the next visit sends what the last one left, then its own.
    await collector.start();
    const third = await play(context, `?autoplay=${encodeURIComponent("levels=1")}&seed=5&config=collector.json&speed=max`);
    const all = await expectAllDelivered(third.page, "the events of the visit without a collector",
                                         true);
    assert.ok(all.ga4.length > want.ga4.length && all.ga.length > want.ga.length);
    assert.deepEqual(collector.violations, [], "requests the collector refused");
    assert.deepEqual(third.seen.errors, [], "console errors");
    await third.page.close();
  } finally {
    await context.close();
  }
});

test("a page being hidden or left sends what waits at once", async () => {
  // Hourly batches: after the first (empty) one, only the pause sends the launch's events.
  for (const leave of [
    () => {
      Object.defineProperty(document, "hidden", { value: true, configurable: true });
      Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    },
    () => dispatchEvent(new PageTransitionEvent("pagehide", { persisted: true }))]) {
    collector.reset();
    const context = await browser.newContext(PHONE);
    try {
      const { page, seen } = await openGame(context, `${baseUrl}?config=settings/hourly.json`);
      await until("the welcome screen", async () => JSON.parse(await page.evaluate(
          () => Module.ccall("duel_control", "string", ["string"], ["WelcomePlayButton"]))).shown,
          60000);
      // However long the record's writer takes to queue the launch's events: the launch event
      // itself comes 2 s of game time after the start, and one recorded after the page was
      // left would wait for the next hourly batch.
      let waiting;
      await until("the launch's events recorded", async () => {
        waiting = await recorded(page);
        return waiting.ga.some((e) => e.startsWith("design/LogAppLaunchEvent"));
      }, 60000);
      assert.ok(waiting.ga.length > 0, "events recorded at the start");
      assert.notDeepEqual(received(), waiting, "sent before the page was left");
      await page.evaluate(leave);
      await expectAllDelivered(page, "the waiting events, sent when the page was left");
      assert.deepEqual(collector.violations, []);
      assert.deepEqual(seen.errors, [], "console errors");
    } finally {
      await context.close();
    }
  }
});

test("?config= takes only a document on the page's own site", async () => {
  const context = await browser.newContext(PHONE);
  try {
    for (const [name, says] of [
      // Even the page's own settings document, named by an absolute address.
      [encodeURIComponent(baseUrl + "collector.json"), /only a relative path/],
      ["%2F%2Fexample.invalid%2Fc.json", /only a relative path/],
      ["missing.json", /could not be read \(HTTP 404\)/],
      ["broken.json", /config file .* line 1/]]) {
      collector.reset();
      const { page, seen } = await openGame(context, `${baseUrl}?config=${name}&trace=1`);
      await until("the first screen", () => seen.trace.some((l) => l.kind === "screen"), 60000);
      // The browser's own line about a missing file aside.
      const errors = seen.errors.filter((e) => !e.startsWith("Failed to load resource"));
      assert.equal(errors.length, 1, `${name}: one console error: ${seen.errors.join(" | ")}`);
      assert.match(errors[0], says);
      assert.match(errors[0], /playing with the shipped settings/);
      await page.close();
      assert.equal(collector.events.length + collector.violations.length, 0,
                   `${name}: nothing was sent`);
    }
  } finally {
    await context.close();
  }
});
