// What a link or a server can hand the page, played in Debian's Chromium in a phone's profile:
// remote documents with values of every wrong type, documents far over the size limit (with and
// without a declared length), and remote-configuration addresses that are not the page's own.
// Each costs one clear console line, and the game plays on.
//   node web/tests/outside_input_test.mjs
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { serve } from "../serve.mjs";
import { PHONE, control, launchChromium, openGame } from "./page_driver.mjs";

const BUNDLE = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "..", "build", "web");
const MB = 1024 * 1024;

let browser, bundle, front, baseUrl, elsewhere, elsewhereUrl;
const requests = [];        // every path the page's site was asked for, in order
const elsewhereSeen = [];   // what reached the other site
const bodies = {};          // the remote documents served at /remote/NAME.json
const sent = {};            // bytes of the big bodies written before the client went away

// 50 MB in 64 KB pieces, paced so that the body takes seconds to arrive: a client that refuses
// it while it streams hangs up long before the end.
function bigBody(res, declareLength) {
  const piece = Buffer.alloc(64 * 1024, 0x20);
  const total = 50 * MB;
  res.writeHead(200, declareLength
      ? { "Content-Type": "application/json", "Content-Length": total }
      : { "Content-Type": "application/json" });
  const key = declareLength ? "declared" : "chunked";
  sent[key] = 0;
  res.write("{\"pad\":\"");
  const timer = setInterval(() => {
    if (res.destroyed || sent[key] >= total - 16) {
      clearInterval(timer);
      if (!res.destroyed) res.end("\"}");
      return;
    }
    res.write(piece);
    sent[key] += piece.length;
  }, 10);
  res.on("close", () => clearInterval(timer));
}

before(async () => {
  assert.ok(fs.existsSync(path.join(BUNDLE, "index.html")),
            "build/web/index.html is missing: run tools/build-web.sh");
  ({ server: bundle } = await serve(BUNDLE));
  const bundleUrl = `http://127.0.0.1:${bundle.address().port}`;
  // The page's site: the bundle, the test's remote documents and the big bodies.
  front = http.createServer((req, res) => {
    const pathname = new URL(req.url, "http://x").pathname;
    requests.push(pathname);
    const doc = /^\/remote\/(.+)\.json$/.exec(pathname);
    if (doc && Object.hasOwn(bodies, doc[1])) {
      res.writeHead(200, { "Content-Type": "application/json", "Cache-Control": "no-store" });
      res.end(bodies[doc[1]]);
      return;
    }
    if (pathname === "/big/declared.json" || pathname === "/big/chunked.json") {
      bigBody(res, pathname === "/big/declared.json");
      return;
    }
    const up = http.request(bundleUrl + req.url, { method: req.method, headers: req.headers },
                            (r) => { res.writeHead(r.statusCode, r.headers); r.pipe(res); });
    up.on("error", () => res.destroy());
    req.pipe(up);
  });
  await new Promise((r) => front.listen(0, "127.0.0.1", r));
  baseUrl = `http://127.0.0.1:${front.address().port}/`;
  // Another site (another port is another origin), which must never be asked.
  elsewhere = http.createServer((req, res) => {
    elsewhereSeen.push(req.url);
    res.writeHead(200, { "Content-Type": "application/json", "Access-Control-Allow-Origin": "*" });
    res.end(JSON.stringify({ IsAdsEnabled: true, IsBannerEnabled: true }));
  });
  await new Promise((r) => elsewhere.listen(0, "127.0.0.1", r));
  elsewhereUrl = `http://127.0.0.1:${elsewhere.address().port}/ads.json`;
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  bundle?.close();
  front?.close();
  elsewhere?.close();
});

// The player gets past the welcome screen to the table: the game plays on.
async function playsOn(page, seen) {
  const end = Date.now() + 90000;
  for (;;) {
    const c = await control(page, "WelcomePlayButton");
    if (c.x !== undefined) {
      const box = await page.locator("#canvas").boundingBox();
      await page.touchscreen.tap(box.x + c.x * box.width, box.y + c.y * box.height);
      break;
    }
    assert.ok(Date.now() < end, "the welcome screen never came: " + seen.errors.join("; "));
    await page.waitForTimeout(100);
  }
  while (!(await control(page, "TapToStartButton")).shown) {
    assert.ok(Date.now() < end, "the table never came: " + seen.errors.join("; "));
    await page.waitForTimeout(100);
  }
  assert.ok(!seen.errors.some((e) => e.startsWith("uncaught")), seen.errors.join("; "));
}

// The game's log lines, from its trace.
const logged = (seen) => seen.trace.filter((l) => l.kind === "log").map((l) => l.text);
// The fetch has ended once the game logs its outcome.
const fetchEnded = (seen) => logged(seen).some((t) => /^Firebase-Fetch: (Completed|Faild)\./.test(t));

// Opens the page in a fresh profile (its own IndexedDB, so no earlier fetch counts), plays
// past the welcome screen and waits for the remote fetch to end.
async function visit(query) {
  const context = await browser.newContext(PHONE);
  try {
    const { page, seen } = await openGame(context, baseUrl + query + "&trace=1");
    await playsOn(page, seen);
    const end = Date.now() + 60000;
    while (!fetchEnded(seen) && Date.now() < end) await page.waitForTimeout(100);
    assert.ok(fetchEnded(seen), "the remote fetch never ended");
    // The copy's error comes in the same step as the outcome: a round trip to the page
    // delivers every console line said before it.
    await page.evaluate(() => 0);
    return seen;
  } finally {
    await context.close();
  }
}

const refrect = (value) => "[error] FirebaseRemoteConfigBase-RefrectPropertiesSafe(), Exception: " +
                           `ConfigValue '${value}' is not a boolean value | Stack: `;

// A remote boolean of every wrong type stops the copy there with one error line; integers and
// texts of the wrong type keep their values silently; a document that is no object is one fetch
// failure.
const documents = [
  ["a boolean key set to a word", { IsAdsEnabled: "maybe" }, [refrect("maybe")]],
  ["a boolean key set to 7", { IsBannerEnabled: 7 }, [refrect("7")]],
  ["the rate-us switch set to 2", { IsRateUsEnabled: 2 }, [refrect("2")]],
  ["a boolean key set to a real", { IsTestSuiteEnabled: 1.5 }, [refrect("1.5")]],
  ["a boolean key set to a list", { IsInterstitialEnabled: [true] }, [refrect("[true]")]],
  ["a boolean key set to an object", { IsRewardVideosEnabled: { on: true } },
   [refrect('{"on":true}')]],
  ["integers and texts of every wrong type",
   { ConfigVersion: { v: 2 }, ABTestVersion: [1], MaxContinueAmount: "abc",
     InterstitialMinLevel: 1e12, RewardVideoCoolDown: true, InterstitialCoolDown: [3],
     InterstitialLevelCompleteCounter: { n: 1 }, InterstitialLevelFailedCounter: 2.5 }, []],
  ["a document that is a list", [1, 2], ["[error] Firebase-Fetch: Faild."]],
  ["a document that is not JSON", "{ not json", ["[error] Firebase-Fetch: Faild."]],
];

for (const [what, doc, errors] of documents) {
  test(`remote document: ${what}`, async () => {
    const name = what.replace(/[^a-z0-9]+/g, "-");
    bodies[name] = typeof doc === "string" ? doc : JSON.stringify(doc);
    const seen = await visit(`?remote-config=/remote/${name}.json`);
    assert.ok(requests.includes(`/remote/${name}.json`), "the document was not fetched");
    const fetchErrors = seen.errors.filter((e) => !e.includes("Fetch failed for unknown reason"));
    assert.deepEqual(fetchErrors, errors);
  });
}

for (const [what, file] of [["with its length declared", "declared"],
                            ["without a declared length", "chunked"]]) {
  test(`a 50 MB remote document ${what} is refused while it streams`, async () => {
    const seen = await visit(`?remote-config=/big/${file}.json`);
    const refused = seen.lines.filter((l) => l.includes("RemoteConfig: fetch failed"));
    assert.deepEqual(refused, ["[warning] RemoteConfig: fetch failed: Response body too large " +
                               "(limit 1048576 bytes)"]);
    // The page hung up near the limit: far less than the whole body was ever sent.
    assert.ok(sent[file] < 16 * MB, `${(sent[file] / MB).toFixed(1)} MB were sent`);
  });
}

test("remote-configuration addresses not on the page's own site are refused", async () => {
  for (const address of ["javascript:alert(1)", 'data:application/json,{"IsAdsEnabled":true}',
                         elsewhereUrl, "//127.0.0.1:1/x.json"]) {
    const before = requests.filter((p) => p === "/remote_config.json").length;
    const seen = await visit("?remote-config=" + encodeURIComponent(address));
    assert.deepEqual(seen.errors, [`duel: ?remote-config=${address}: only a document on this ` +
                                   "page's own site is taken; playing with the shipped remote " +
                                   "configuration"], address);
    // (The service worker may fetch it too, for its cache.)
    assert.ok(requests.filter((p) => p === "/remote_config.json").length > before,
              `${address}: the shipped document was not fetched`);
    assert.ok(logged(seen).includes("Firebase-Fetch: Completed."), address);
  }
  assert.deepEqual(elsewhereSeen, [], "the other site was asked");
});

function lastMoney(seen) {
  const lines = seen.trace.filter((l) => l.kind === "money");
  return lines.length ? lines[lines.length - 1].PlayerMoney : undefined;
}

test("a link's autoplay plays on a store of its own, and a seed alone is refused", async () => {
  const context = await browser.newContext(PHONE);
  try {
    // The player's own visit: the money they have.
    const own = await openGame(context, baseUrl + "?trace=1");
    await playsOn(own.page, own.seen);
    const money = lastMoney(own.seen);
    assert.notEqual(money, undefined, "no money line");
    await own.page.waitForFunction(() => Module.gameSyncIdle(), null, { timeout: 90000 });
    await own.page.close();

    // A link bets high and never shoots: the bot loses, on its own store.
    const bot = await openGame(context, baseUrl + "?autoplay=" +
                               encodeURIComponent("levels=1,table=4,bet=1000,shoot=never") +
                               "&seed=5&speed=max&trace=1");
    const end = Date.now() + 180000;
    while (!bot.seen.lines.some((l) => l.startsWith("duel: stopped")) && Date.now() < end)
      await bot.page.waitForTimeout(250);
    assert.ok(bot.seen.lines.some((l) => l.startsWith("duel: stopped")), "the bot did not finish");
    assert.notEqual(lastMoney(bot.seen), money, "the bot's game changed no money");
    await bot.page.waitForFunction(() => Module.gameSyncIdle(), null, { timeout: 90000 });
    const names = await bot.page.evaluate(async () =>
      (await indexedDB.databases()).map((d) => d.name).sort());
    assert.ok(names.includes("/autoplay-data") && names.includes("/data"), names.join(", "));
    await bot.page.close();

    // The player comes back to the money they left; a seed without the bot is one line.
    const back = await openGame(context, baseUrl + "?seed=7&trace=1");
    await playsOn(back.page, back.seen);
    assert.equal(back.seen.trace.find((l) => l.kind === "money").PlayerMoney, money);
    assert.deepEqual(back.seen.errors, ["duel: ?seed= is only for ?autoplay=; playing with fresh luck"]);
  } finally {
    await context.close();
  }
});
