// A stand-in for the analytics services' collectors, in the test's own process, for the page's
// uploads. It checks every request the way the services document it and keeps the events it
// accepted (a request that breaks a rule is answered 400 and its reason kept in `violations`):
// - Google Analytics v4 (Measurement Protocol): POST /mp/collect?measurement_id=..&api_secret=..
//   with a JSON body {"client_id": text, "events": [1..25 of {"name", "params" {..}}]}, names
//   and values within the protocol's limits, every event's params carrying "event_id";
// - GameAnalytics (collector REST API v2): POST /v2/<game key>/init, then /v2/<game key>/events
//   with a gzipped JSON array (Content-Encoding: gzip) whose Authorization is the Base64
//   HMAC-SHA256 of the sent (gzipped) bytes under the secret key; init comes first.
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

// Why a GameAnalytics request is refused, or { json }.
function gaProblem(headers, body, init, initialised) {
  if (headers["content-encoding"] !== "gzip") return "ga: body not gzipped";
  const expected = crypto.createHmac("sha256", KEYS.secretKey).update(body).digest("base64");
  if (headers.authorization !== expected)
    return "ga: Authorization is not the HMAC of the gzipped body";
  let json;
  try { json = JSON.parse(zlib.gunzipSync(body).toString("utf8")); } catch {
    return "ga: body is not gzipped JSON";
  }
  if (init) {
    if (typeof json !== "object" || !json.platform || !json.os_version || !json.sdk_version)
      return "ga: init body incomplete";
    return { json };
  }
  if (!initialised) return "ga: events before init";
  if (!Array.isArray(json) || json.length === 0) return "ga: events not a JSON array";
  for (const e of json) {
    for (const f of GA_EVENT_FIELDS) if (!(f in e)) return "ga: event without " + f;
    if ((e.category === "design" || e.category === "progression") && !e.event_id)
      return "ga: design/progression event without event_id";
    if (e.category === "progression" && !e.event_id.startsWith("Start:") && !("attempt_num" in e))
      return "ga: complete/fail without attempt_num";
  }
  return { json };
}

export class Collector {
  constructor() {
    this.events = [];  // {service, id, body}
    this.violations = [];
    this.inits = 0;
    this.port = 0;
    this.server = null;
  }

  /// Forgets what arrived (a test of its own starts here).
  reset() {
    this.events = [];
    this.violations = [];
    this.inits = 0;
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
      if (req.method === "POST" && url.pathname === "/mp/collect") {
        answer = mpProblem(url, body);
        if (typeof answer === "object") {
          for (const e of answer.json.events)
            this.events.push({ service: "google_analytics", id: e.params.event_id, body: e });
          res.writeHead(204, cors).end();  // the protocol answers 2xx without a body
          return;
        }
      } else if (req.method === "POST" && ga) {
        const init = ga[2] === "init";
        answer = ga[1] !== KEYS.gameKey ? "ga: unknown game key"
                                        : gaProblem(req.headers, body, init, this.inits > 0);
        if (typeof answer === "object") {
          if (init) {
            ++this.inits;
            res.writeHead(200, { ...cors, "Content-Type": "application/json" })
               .end('{"enabled":true,"server_ts":1700000000,"flags":[]}');
            return;
          }
          for (const e of answer.json)
            this.events.push({ service: "gameanalytics", id: e.event_uuid, body: e });
          res.writeHead(200, cors).end("{}");
          return;
        }
      } else {
        answer = `no such endpoint: ${req.method} ${url.pathname}`;
      }
      this.violations.push(answer);
      res.writeHead(400, cors).end();
    });
  }
}
