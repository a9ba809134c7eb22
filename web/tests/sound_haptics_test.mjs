// When the page's sound starts and what its haptic feedback reaches, in Debian's Chromium in a
// phone's profile, under the autoplay policy that holds a page's audio back until the page's
// first user activation (Chrome's own; `user-gesture-required` would hold back only the audio
// of frames from other sites, and a page's own audio context runs at once under it):
//   node web/tests/sound_haptics_test.mjs
// It serves build/web on 127.0.0.1.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { serve } from "../serve.mjs";
import { PHONE, launchChromium, openGame } from "./page_driver.mjs";

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..", "..");
const BUNDLE = path.join(ROOT, "build", "web");

let browser, server, baseUrl;

before(async () => {
  assert.ok(fs.existsSync(path.join(BUNDLE, "index.html")),
            "build/web/index.html is missing: run tools/build-web.sh");
  ({ server, url: baseUrl } = await serve(BUNDLE));
  browser = await launchChromium(["--autoplay-policy=document-user-activation-required"]);
});

after(async () => {
  await browser?.close();
  server?.close();
});

// Runs in the page before its scripts: keeps every audio context the page makes.
function keepAudioContexts() {
  window.testAudio = [];
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      window.testAudio.push(this);
    }
  };
}

// Playwright's own evaluate runs as a user gesture (it activates the page), so this test reads
// the page through the DevTools protocol without one: only its deliberate input activates it.
function reader(cdp) {
  return async (expression) => {
    const r = await cdp.send("Runtime.evaluate", { expression, userGesture: false,
                                                   returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.text}`);
    return r.result.value;
  };
}

// Polls `expression` until it is true.
async function until(read, expression, what, timeoutMs = 60000) {
  for (const end = Date.now() + timeoutMs; !(await read(expression));) {
    if (Date.now() > end) throw new Error(`${what} did not come in time`);
    await new Promise((done) => setTimeout(done, 100));
  }
}

// Lets the page run a few frames (a check that nothing happened needs time to happen in).
async function settle(read) {
  await new Promise((done) => setTimeout(done, 300));
  await read("new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))");
}

const STATES = "JSON.stringify([...new Set(window.testAudio.map((c) => c.state))])";

// A point of the welcome screen that is no control: the screen's dim backdrop below its panel
// takes the touch and does nothing with it.
const SPOT = { x: 20, y: PHONE.viewport.height - 60 };

test("the sound starts on the page's first user activation, never before, and not on a " +
     "touch's start", async () => {
  const cases = [
    // A touch activates the page at its end, not its start (desktop Chromium as phones).
    ["a finger's tap, at its end", async (page, cdp, read) => {
      await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [SPOT] });
      await settle(read);
      assert.equal(await read("navigator.userActivation.hasBeenActive"), false);
      assert.equal(await read(STATES), '["suspended"]',
                   "the sound started while the finger was still down");
      await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    }],
    ["a key", (page) => page.keyboard.press("Enter")],
    ["a click of the mouse", (page) => page.mouse.click(SPOT.x, SPOT.y)],
  ];
  for (const [what, act] of cases) {
    const context = await browser.newContext(PHONE);
    try {
      const page = await context.newPage();
      const errors = [];
      page.on("console", (m) => m.type() === "error" && errors.push(m.text()));
      page.on("pageerror", (e) => errors.push("uncaught: " + e.message));
      await page.addInitScript(keepAudioContexts);
      const cdp = await context.newCDPSession(page);
      const read = reader(cdp);
      await page.goto(baseUrl);
      await until(read, "document.body.dataset.state === 'running' && JSON.parse(Module.ccall(" +
                  "'duel_control', 'string', ['string'], ['WelcomePlayButton'])).x !== undefined",
                  `${what}: the welcome screen`);
      await until(read, "window.testAudio.length > 0", `${what}: the sound device`);
      // Events that no person made activate nothing: the sound stays off.
      await read(`for (const target of [window, document, document.getElementById("canvas")]) {
                    const o = { bubbles: true };
                    target.dispatchEvent(new PointerEvent("pointerup", { ...o, pointerType: "touch" }));
                    target.dispatchEvent(new TouchEvent("touchend", o));
                    target.dispatchEvent(new MouseEvent("mousedown", o));
                    target.dispatchEvent(new MouseEvent("click", o));
                    target.dispatchEvent(new KeyboardEvent("keydown", { ...o, key: "Enter" }));
                  }`);
      await settle(read);
      assert.equal(await read(STATES), '["suspended"]',
                   `${what}: the sound started before any user activation`);
      assert.equal(await read("navigator.userActivation.hasBeenActive"), false);

      await act(page, cdp, read);
      await until(read, `${STATES} === '["running"]'`, `${what}: the sound`, 20000)
          .catch(async (e) => assert.fail(`${e.message}: it is ${await read(STATES)}`));
      assert.equal(await read("Module.gameAudioResumed"), true);
      assert.deepEqual(errors, [], `${what}: console errors`);
    } finally {
      await context.close();
    }
  }
});

// Runs in the page before its scripts: navigator.vibrate records what it is asked, as a phone's
// browser that has it would take it; `missing` takes it away, as iOS's and desktop browsers
// lack it.
function recordVibrations(missing) {
  window.testVibrations = [];
  if (missing) delete Navigator.prototype.vibrate;
  else Navigator.prototype.vibrate = (pattern) => (window.testVibrations.push(pattern), true);
}

// What a game on the SDK asks of the haptic manager reaches the phone's motor while the
// registry's switch is on, and nothing otherwise; without navigator.vibrate it is felt nowhere
// and nothing breaks. (The duel itself asks for no feedback: the page asks for it here.)
test("haptic feedback vibrates the phone while the haptic switch is on, and nothing " +
     "otherwise", async () => {
  const HEAVY_IMPACT = 6, SELECTION = 0;
  for (const [what, haptics, missing] of [["switch on", 1, false], ["switch off", 0, false],
                                          ["switch on, no navigator.vibrate", 1, true]]) {
    const context = await browser.newContext(PHONE);
    try {
      const { page, seen } = await openGame(context, baseUrl + "?trace=1",
                                            `(${recordVibrations})(${missing})`);
      // Browsers let a page vibrate only once a person has touched it: a key press.
      await page.keyboard.press("Enter");
      let now = -1;
      for (const until = Date.now() + 60000; now < 0 && Date.now() < until;) {
        now = await page.evaluate((on) => Module.ccall("duel_haptics", "number", ["number"],
                                                       [on]), haptics);
        if (now < 0) await page.waitForTimeout(50);
      }
      assert.equal(now, haptics, `${what}: the haptic switch`);
      for (const kind of [HEAVY_IMPACT, SELECTION]) {
        const asked = await page.evaluate((k) => Module.ccall("duel_haptic", "number", ["number"],
                                                              [k]), kind);
        assert.equal(asked, 1, `${what}: no haptic manager to ask`);
      }
      const vibrations = (await page.evaluate(() => window.testVibrations))
          .map((p) => JSON.stringify(p));
      // Each kind has its own pattern: a heavy impact 50 ms, a selection 10 ms.
      assert.deepEqual(vibrations, haptics && !missing ? ["[50]", "[10]"] : [],
                       `${what}: vibrations`);
      assert.deepEqual(seen.errors, [], `${what}: console errors`);
    } finally {
      await context.close();
    }
  }
});
