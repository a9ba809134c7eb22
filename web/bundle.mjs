// Makes the deployable web bundle from emscripten's link outputs and the page's sources:
//   node web/bundle.mjs --link DIR --page DIR --remote-config FILE --out DIR
// - duel.js, duel.wasm, duel.data and the page's script get their content's hash in their
//   names (duel.3f2a...wasm), so a server may let browsers keep them for good, and a new
//   build never meets an old copy in a cache;
// - index.html names them, with their decoded sizes (the loading bar's honest totals), and
//   asks for them from its head (preload), so that their downloads start at once;
// - the web app manifest, the icons it names (drawn here), and the service worker with the
//   list of files it precaches under the bundle's version;
// - a .br and a .gz beside every file that compresses, for a server that serves them
//   precompressed (web/serve.mjs does), made by Debian's brotli and gzip.
// The folder is made anew each time: nothing of an older build stays in it.
import crypto from "node:crypto";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const opts = {};
for (let i = 2; i < process.argv.length; i += 2) {
  const k = process.argv[i].replace(/^--/, ""), v = process.argv[i + 1];
  if (!["link", "page", "remote-config", "out"].includes(k) || v === undefined) {
    console.error(`bundle: unknown or incomplete argument ${process.argv[i]}`);
    process.exit(2);
  }
  opts[k] = path.resolve(v);
}
for (const k of ["link", "page", "remote-config", "out"])
  if (!opts[k]) {
    console.error(`bundle: --${k} is missing`);
    process.exit(2);
  }

function fail(message) {
  console.error("bundle: " + message);
  process.exit(1);
}

const read = (file) => {
  try {
    return fs.readFileSync(file);
  } catch (e) {
    fail(`cannot read ${file}: ${e.message}`);
  }
};
const hashOf = (bytes) => crypto.createHash("sha256").update(bytes).digest("hex");

// Build into a fresh folder beside the output, then put it in place.
const out = opts.out;
const next = out + ".next";
fs.rmSync(next, { recursive: true, force: true });
fs.mkdirSync(next, { recursive: true });
const written = new Map();  // name -> bytes
function write(name, bytes) {
  const b = Buffer.isBuffer(bytes) ? bytes : Buffer.from(bytes);
  fs.writeFileSync(path.join(next, name), b);
  written.set(name, b);
}

// --- Versioned files ---------------------------------------------------------------------
const bundle = { files: {}, sizes: {} };
function versioned(slot, source, base, ext) {
  const bytes = read(source);
  const name = `${base}.${hashOf(bytes).slice(0, 10)}.${ext}`;
  write(name, bytes);
  bundle.files[slot] = name;
  bundle.sizes[slot] = bytes.length;
  return name;
}
versioned("js", path.join(opts.link, "duel.js"), "duel", "js");
versioned("wasm", path.join(opts.link, "duel.wasm"), "duel", "wasm");
versioned("data", path.join(opts.link, "duel.data"), "duel", "data");
const pageScript = versioned("page", path.join(opts.page, "game_page.js"), "game_page", "js");

// --- Icons: the revolver's cylinder, gold on the page's dark brown ------------------------
const crcTable = new Int32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c;
});
function crc32(buf) {
  let c = -1;
  for (const b of buf) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ -1) >>> 0;
}
function png(width, height, rgba) {
  const chunk = (type, body) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(type, 4, "latin1");
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
    return Buffer.concat([head, body, crc]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr.set([8, 6, 0, 0, 0], 8);
  const raw = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; ++y)
    Buffer.from(rgba.buffer, y * width * 4, width * 4).copy(raw, y * (width * 4 + 1) + 1);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk("IHDR", ihdr),
                        chunk("IDAT", zlib.deflateSync(raw, { level: 9 })),
                        chunk("IEND", Buffer.alloc(0))]);
}
// `maskable`: the background fills the square and the drawing keeps to the middle 80 %, which
// every launcher's mask leaves whole; otherwise a rounded square with clear corners.
function icon(size, maskable) {
  const bg = [0x1b, 0x14, 0x10], gold = [0xf0, 0xb8, 0x3c], steel = [0x3a, 0x2c, 0x22];
  const k = maskable ? 0.8 : 1;
  const paint = (x, y) => {  // x, y in 0..1; returns [r, g, b, a]
    const dx = x - 0.5, dy = y - 0.5, r = Math.hypot(dx, dy);
    if (!maskable) {
      const q = 0.5 - 0.18, ax = Math.max(Math.abs(dx) - q, 0), ay = Math.max(Math.abs(dy) - q, 0);
      if (Math.hypot(ax, ay) > 0.18) return [0, 0, 0, 0];
    }
    if (r > 0.4 * k) return [...bg, 255];
    if (r < 0.07 * k) return [...steel, 255];
    for (let c = 0; c < 6; ++c) {
      const a = (c * Math.PI) / 3;
      if (Math.hypot(dx - Math.sin(a) * 0.23 * k, dy + Math.cos(a) * 0.23 * k) < 0.075 * k)
        return [...steel, 255];
    }
    return [...gold, 255];
  };
  const n = 4;  // samples per pixel and axis: smooth edges
  const rgba = new Uint8Array(size * size * 4);
  for (let y = 0; y < size; ++y)
    for (let x = 0; x < size; ++x) {
      const sum = [0, 0, 0, 0];
      for (let sy = 0; sy < n; ++sy)
        for (let sx = 0; sx < n; ++sx) {
          const p = paint((x + (sx + 0.5) / n) / size, (y + (sy + 0.5) / n) / size);
          for (let i = 0; i < 3; ++i) sum[i] += p[i] * p[3];
          sum[3] += p[3];
        }
      const o = (y * size + x) * 4;
      for (let i = 0; i < 3; ++i) rgba[o + i] = sum[3] ? Math.round(sum[i] / sum[3]) : 0;
      rgba[o + 3] = Math.round(sum[3] / (n * n));
    }
  return png(size, size, rgba);
}
const icons = [
  ["icon-48.png", 48, false], ["icon-180.png", 180, false], ["icon-192.png", 192, false],
  ["icon-512.png", 512, false], ["icon-maskable-512.png", 512, true],
];
for (const [name, size, maskable] of icons) write(name, icon(size, maskable));

// --- The manifest, the remote document, the page --------------------------------------------
write("manifest.webmanifest", read(path.join(opts.page, "manifest.webmanifest")));
write("remote_config.json", read(opts["remote-config"]));

let html = read(path.join(opts.page, "index.html")).toString("utf8");
const bundleTag = /<script id="game-bundle" type="application\/json">[^<]*<\/script>/;
if (!bundleTag.test(html) || !html.includes('src="game_page.js"'))
  fail("index.html lacks the game-bundle script or the game_page.js script");
html = html.replace(bundleTag, () => `<script id="game-bundle" type="application/json">${
                                        JSON.stringify(bundle)}</script>`)
           .replace('src="game_page.js"', `src="${pageScript}"`);
// The three downloads start as soon as the browser reads the page's head, not a round trip
// later when the page's script has arrived and run: the script's own fetches of the same
// addresses (same-origin, CORS mode, as `crossorigin` asks) then take these responses over.
if (!html.includes("</head>")) fail("index.html lacks </head>");
const preloads = ["wasm", "js", "data"]
    .map((slot) => `<link rel="preload" href="${bundle.files[slot]}" as="fetch" crossorigin>`)
    .join("\n");
html = html.replace("</head>", () => `${preloads}\n</head>`);
write("index.html", html);

// --- The service worker: what it precaches, under which version -----------------------------
// The version is the hash of everything it precaches, so any change makes a new one.
const precache = [...written.keys()].sort();
const version = hashOf(Buffer.concat(precache.map((n) => Buffer.concat([Buffer.from(n),
                                                                        written.get(n)]))))
                    .slice(0, 12);
let worker = read(path.join(opts.page, "service_worker.js")).toString("utf8");
const bundleLine = /^const BUNDLE = .*;$/m;
if (!bundleLine.test(worker)) fail("service_worker.js lacks its `const BUNDLE = ...;` line");
worker = worker.replace(bundleLine,
                        () => `const BUNDLE = ${JSON.stringify({ version, files: precache })};`);
write("service-worker.js", worker);

// --- Precompressed copies ---------------------------------------------------------------------
const compressible = /\.(html|js|wasm|data|json|webmanifest)$/;
for (const name of [...written.keys()].filter((n) => compressible.test(n))) {
  const file = path.join(next, name);
  const size = written.get(name).length;
  try {
    execFileSync("brotli", ["-f", "-k", "-q", "11", file], { stdio: ["ignore", "ignore", "pipe"] });
    execFileSync("gzip", ["-f", "-k", "-n", "-9", file], { stdio: ["ignore", "ignore", "pipe"] });
  } catch (e) {
    fail(`compressing ${name} failed (brotli and gzip come with tools/install-deps.sh): ${
        e.stderr || e.message}`);
  }
  // A copy no smaller than the file itself is of no use.
  for (const ext of [".br", ".gz"])
    if (fs.statSync(file + ext).size >= size) fs.rmSync(file + ext);
}

// Only a folder that is a bundle (or empty) is replaced: a wrong --out must not cost files.
if (fs.existsSync(out) && fs.readdirSync(out).length &&
    !fs.existsSync(path.join(out, "index.html")))
  fail(`${out} is not empty and holds no bundle: not replacing it`);
fs.rmSync(out, { recursive: true, force: true });
fs.renameSync(next, out);
const total = (ext) => [...written.keys()].reduce((sum, n) => {
  const f = path.join(out, n + ext);
  return sum + (fs.existsSync(f) ? fs.statSync(f).size : written.get(n).length);
}, 0);
console.log(`bundle: version ${version} in ${out}: ${total("")} bytes, ${total(".gz")} gzip, ${
    total(".br")} brotli`);
