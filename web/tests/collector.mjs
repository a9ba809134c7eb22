// A stand-in for the analytics services' collectors, in the test's own process, for the page's
// uploads. It checks every request the way the services document it, from the raw bytes, and
// keeps the events it accepted (a broken rule's reason is kept in `violations`):
// - Google Analytics v4 (Measurement Protocol of a web stream): POST /mp/collect?measurement_id
//   =..&api_secret=.. with a JSON body of at most 130000 bytes {"client_id": text,
//   "user_properties"?, "events": [1..25 of {"name", "params" {..}}]}, names and values within
//   the protocol's limits (the web stream's reserved names included), every event's params
//   carrying "event_id". Like the real service it answers 2xx even to a malformed payload.
// - GameAnalytics (collector REST API v2): POST /v2/<game key>/init, then /v2/<game key>/events
//   with a JSON array (gzipped when Content-Encoding: gzip), at most 1 MB, whose Authorization
//   is the Base64 HMAC-SHA256 of the bytes as sent under the secret key (401 otherwise); every
//   session is announced by an init of its own and begins with its "user" event. A refused
//   request is answered 400.
// The page sends from another origin, so the collector answers CORS as the real ones do
// (preflight, and Retry-After exposed to the page).
import crypto from "node:crypto";
import http from "node:http";
import zlib from "node:zlib";

export const KEYS = {
  measurementId: "G-TEST12345",
  apiSecret: "mp-secret-Zq81xT4v",
  gameKey: "5c6bcb5402204249437fb5a7a80a4959",
  secretKey: "16813a12f718bc5c620f56944e1abc3ea13ccbac",
};

const MP_NAME = /^[A-Za-z][A-Za-z0-9_]{0,39}$/;
const MP_RESERVED_PREFIXES = ["firebase_", "google_", "ga_"];
const MP_RESERVED_EVENTS = new Set([
  "ad_activeview", "ad_click", "ad_exposure", "ad_query", "ad_reward", "adunit_exposure",
  "app_background", "app_clear_data", "app_exception", "app_remove", "app_store_refund",
  "app_store_subscription_cancel", "app_store_subscription_convert",
  "app_store_subscription_renew", "app_update", "app_upgrade", "error", "first_open",
  "first_visit", "in_app_purchase", "notification_dismiss", "notification_foreground",
  "notification_open", "notification_receive", "os_update", "session_start",
  "user_engagement", "ad_impression", "click", "file_download", "form_start", "form_submit",
  "page_view", "scroll", "view_complete", "video_complete", "video_progress", "video_start",
  "view_search_results"]);
const GA_EVENT_FIELDS = ["v", "user_id", "client_ts", "sdk_version", "os_version", "manufacturer",
                         "device", "platform", "session_id", "session_num", "category",
                         "event_uuid"];

function mpNameProblem(what, name) {
  if (typeof name !== "string" || !MP_NAME.test(name)) return `${what} '${name}' breaks the rules`;
  if (MP_RESERVED_PREFIXES.some((p) => name.startsWith(p))) return `${what} '${name}' is reserved`;
  return null;
}

// Why a Measurement Protocol body is refused, or null.
function mpProblem(url, body) {
  if (body.length > 130000) return "mp: body over 130000 bytes";
  if (url.searchParams.get("measurement_id") !== KEYS.measurementId ||
      url.searchParams.get("api_secret") !== KEYS.apiSecret)
    return "mp: measurement_id or api_secret wrong";
  let json;
  try { json = JSON.parse(body.toString("utf8")); } catch { return "mp: body is not JSON"; }
  if (typeof json?.client_id !== "string" || !Array.isArray(json.events))
    return "mp: body is not {client_id, events}";
  if (json.events.length < 1 || json.events.length > 25) return "mp: not 1..25 events";
  for (const e of json.events) {
    if (typeof e?.params !== "object" || e.params === null || Array.isArray(e.params))
      return "mp: event without params";
    const why = mpNameProblem("event name", e.name);
    if (why) return "mp: " + why;
    if (MP_RESERVED_EVENTS.has(e.name) || e.name.startsWith("query_id"))
      return `mp: event name '${e.name}' is reserved`;
    const keys = Object.keys(e.params);
    if (keys.length > 25) return "mp: more than 25 parameters";
    for (const k of keys) {
      const bad = mpNameProblem("parameter name", k);
      if (bad) return "mp: " + bad;
      const v = e.params[k];
      if (typeof v === "string" && [...v].length > 100) return `mp: parameter ${k} over 100 characters`;
    }
    if (typeof e.params.event_id !== "string") return "mp: no event_id";
  }
  return { json };
}

// Why a GameAnalytics request is refused ({ status, why }), or { json }.
function gaProblem(headers, body, init, state) {
  if (body.length > 1024 * 1024) return { status: 413, why: "ga: body over 1 MB" };
  const expected = crypto.createHmac("sha256", KEYS.secretKey).update(body).digest("base64");
  if (headers.authorization !== expected)
    return { status: 401, why: "ga: Authorization is not the HMAC of the body as sent" };
  let json;
  try {
    const plain = headers["content-encoding"] === "gzip" ? zlib.gunzipSync(body) : body;
    json = JSON.parse(plain.toString("utf8"));
  } catch {
    return { status: 400, why: "ga: body is not (gzipped) JSON" };
  }
  if (init) {
    if (typeof json !== "object" || !json.platform || !json.os_version || !json.sdk_version)
      return { status: 400, why: "ga: init body incomplete" };
    return { json };
  }
  if (state.inits === 0) return { status: 400, why: "ga: events before init" };
  if (!Array.isArray(json) || json.length === 0)
    return { status: 400, why: "ga: events not a JSON array" };
  const fresh = new Set();
  for (const e of json) {
    for (const f of GA_EVENT_FIELDS) if (!(f in e)) return { status: 400, why: "ga: event without " + f };
    if ((e.category === "design" || e.category === "progression") && !e.event_id)
      return { status: 400, why: "ga: design/progression event without event_id" };
    if (e.category === "progression" && e.event_id.startsWith("Complete:") && !("attempt_num" in e))
      return { status: 400, why: "ga: a Complete progression without attempt_num" };
    if (!state.sessions.has(e.session_id) && !fresh.has(e.session_id)) {
      if (e.category !== "user")
        return { status: 400, why: `ga: session ${e.session_id} not begun by its user event` };
      fresh.add(e.session_id);
    }
  }
  if (fresh.size > state.unclaimedInits)
    return { status: 400, why: "ga: a session without an init of its own" };
  return { json, fresh };
}

// The installs a request speaks for: a GA4 body's client_id, a GameAnalytics body's user ids
// (none when the body cannot be read: then the request is judged as any other).
function installsOf(body, headers = {}) {
  try {
    const plain = headers["content-encoding"] === "gzip" ? zlib.gunzipSync(body) : body;
    const json = JSON.parse(plain.toString("utf8"));
    if (typeof json?.client_id === "string") return [json.client_id];
    const items = Array.isArray(json) ? json : [json];
    return items.map((e) => e?.user_id).filter((u) => typeof u === "string");
  } catch {
    return [];
  }
}

export class Collector {
  constructor() {
    this.events = [];  // {service, id, body}
    this.violations = [];
    this.inits = 0;
    this.unclaimedInits = 0;
    this.sessions = new Set();
    // The installs (GA4 client ids, GameAnalytics user ids) heard from so far, and those heard
    // before the last reset: a page that was closed can still have a request on its way (the
    // browser sends what a leaving page handed it), which belongs to the test before.
    this.installs = new Set();
    this.earlier = new Set();
    this.port = 0;
    this.server = null;
  }

  /// Forgets what arrived (a test of its own starts here).
  reset() {
    this.events = [];
    this.violations = [];
    this.inits = 0;
    this.unclaimedInits = 0;
    this.sessions = new Set();
    for (const i of this.installs) this.earlier.add(i);
    this.installs = new Set();
  }

  // Whether a request comes from an install of a test before the last reset (then it is
  // answered, but neither counted nor judged); notes the install otherwise.
  late(installs) {
    if (installs.length > 0 && installs.every((i) => this.earlier.has(i))) return true;
    for (const i of installs) this.installs.add(i);
    return false;
  }

  get origin() { return `http://127.0.0.1:${this.port}`; }

  /// Listens (on the same port as before after a stop).
  start() {
    this.server = http.createServer((req, res) => this.handle(req, res));
    return new Promise((resolve, reject) => {
      this.server.once("error", reject);
      this.server.listen(this.port, "127.0.0.1", () => {
        this.port = this.server.address().port;
        resolve(this);
      });
    });
  }

  /// Stops answering: connections are refused until start().
  stop() {
    const s = this.server;
    this.server = null;
    if (!s) return Promise.resolve();
    s.closeAllConnections();
    return new Promise((resolve) => s.close(() => resolve()));
  }

  /// The events of `service`, each id once (its first arrival), oldest first.
  received(service) {
    const seen = new Set();
    return this.events.filter((e) => e.service === service && !seen.has(e.id) && seen.add(e.id));
  }

  handle(req, res) {
    const cors = { "Access-Control-Allow-Origin": req.headers.origin || "*",
                   "Access-Control-Expose-Headers": "Retry-After" };
    if (req.method === "OPTIONS") {
      res.writeHead(204, { ...cors, "Access-Control-Allow-Methods": "POST",
                           "Access-Control-Allow-Headers":
                               "Content-Type, Content-Encoding, Authorization",
                           "Access-Control-Max-Age": "600" }).end();
      return;
    }
    const chunks = [];
    req.on("data", (c) => chunks.push(c));
    req.on("end", () => {
      const body = Buffer.concat(chunks);
      const url = new URL(req.url, "http://collector");
      const ga = /^\/v2\/([^/]+)\/(init|events)$/.exec(url.pathname);
      let answer;
      let status = 400;
      if (req.method === "POST" && url.pathname === "/mp/collect") {
        if (this.late(installsOf(body))) {
          res.writeHead(204, cors).end();
          return;
        }
        answer = mpProblem(url, body);
        if (typeof answer === "object") {
          for (const e of answer.json.events)
            this.events.push({ service: "google_analytics", id: e.params.event_id, body: e });
        } else {
          this.violations.push(answer);
        }
        // 2xx without a body whatever the payload: the service drops malformed data unseen.
        res.writeHead(204, cors).end();
        return;
      } else if (req.method === "POST" && ga) {
        const init = ga[2] === "init";
        if (this.late(installsOf(body, req.headers))) {
          res.writeHead(200, { ...cors, "Content-Type": "application/json" })
             .end(init ? '{"enabled":true,"server_ts":1700000000,"flags":[]}' : "{}");
          return;
        }
        const problem = ga[1] !== KEYS.gameKey ? { status: 401, why: "ga: unknown game key" }
                                               : gaProblem(req.headers, body, init, this);
        if (problem.json) {
          if (init) {
            ++this.inits;
            ++this.unclaimedInits;
            res.writeHead(200, { ...cors, "Content-Type": "application/json" })
               .end('{"enabled":true,"server_ts":1700000000,"flags":[]}');
            return;
          }
          this.unclaimedInits -= problem.fresh.size;
          for (const s of problem.fresh) this.sessions.add(s);
          for (const e of problem.json)
            this.events.push({ service: "gameanalytics", id: e.event_uuid, body: e });
          res.writeHead(200, cors).end("{}");
          return;
        }
        answer = problem.why;
        status = problem.status;
      } else {
        answer = `no such endpoint: ${req.method} ${url.pathname}`;
      }
      this.violations.push(answer);
      res.writeHead(status, cors).end();
    });
  }
}
