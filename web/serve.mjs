// Serves a folder (build/web by default) over HTTP and prints its address:
//   node web/serve.mjs [FOLDER] [--host 127.0.0.1] [--port 8080]
// --port 0 takes a free port. Only files under the folder are served; the browser tests
// start it on 127.0.0.1 with a free port.
//
// As a bundle wants it served (web/bundle.mjs): a file's precompressed .br or .gz beside it
// goes to a browser that accepts that encoding (with Vary: Accept-Encoding); a file with a
// content hash in its name (duel.0123456789.wasm) may be kept for good; everything else is
// revalidated each time against its ETag, and an unchanged file answers 304 without a body.
import crypto from "node:crypto";
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".json": "application/json",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
  ".mp4": "video/mp4",
};

// A name with a content hash in it: duel.0123456789.js, game_page.0123456789.js.
const VERSIONED = /\.[0-9a-f]{10}\.[a-z]+$/;
const FOREVER = "public, max-age=31536000, immutable";
const REVALIDATE = "no-cache";

// The encodings the request accepts, by its Accept-Encoding ("br;q=0" refuses brotli).
function accepted(header) {
  const ok = new Set();
  for (const part of String(header || "").split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (name && !(q && Number(q.slice(2)) === 0)) ok.add(name);
  }
  return ok;
}

// Whether the request's If-None-Match names `etag` (or "*").
function fresh(req, etag) {
  const header = req.headers["if-none-match"];
  if (!header) return false;
  return header.split(",").some((t) => {
    const tag = t.trim().replace(/^W\//, "");
    return tag === "*" || tag === etag;
  });
}

/// Starts serving `folder`; resolves to { server, url } once it listens. `extra` maps further
/// paths ("/settings.json") to the text served there (tests add documents beside the bundle).
export function serve(folder, { host = "127.0.0.1", port = 0, extra = {} } = {}) {
  const root = path.resolve(folder);
  const server = http.createServer((req, res) => {
    let pathname;
    try {
      pathname = decodeURIComponent(new URL(req.url, "http://x").pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (pathname.endsWith("/")) pathname += "index.html";
    if (Object.hasOwn(extra, pathname)) {
      const body = Buffer.from(extra[pathname]);
      const etag = `"${crypto.createHash("sha1").update(body).digest("hex").slice(0, 16)}"`;
      const head = { "Content-Type": TYPES[path.extname(pathname)] || "text/plain",
                     "Cache-Control": REVALIDATE, "ETag": etag };
      if (fresh(req, etag)) {
        res.writeHead(304, head).end();
        return;
      }
      res.writeHead(200, { ...head, "Content-Length": body.length });
      res.end(req.method === "HEAD" ? undefined : body);
      return;
    }
    const file = path.resolve(root, "." + pathname);
    // Nothing outside the folder, whatever the address says.
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) {
        res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
        return;
      }
      const type = TYPES[path.extname(file)] || "application/octet-stream";
      const ok = accepted(req.headers["accept-encoding"]);
      // The precompressed copy, when the browser takes it and the copy is no older than the
      // file (a stale copy beside a rebuilt file would serve the old one).
      const pick = () => {
        for (const [encoding, ext] of [["br", ".br"], ["gzip", ".gz"]]) {
          if (!ok.has(encoding)) continue;
          try {
            const cst = fs.statSync(file + ext);
            // Whole seconds: brotli gives its output the file's time without the fraction.
            if (cst.isFile() && Math.floor(cst.mtimeMs / 1000) >= Math.floor(st.mtimeMs / 1000))
              return { encoding, file: file + ext, st: cst };
          } catch { /* no copy */ }
        }
        return { encoding: null, file, st };
      };
      const sent = pick();
      const etag = `"${st.size.toString(16)}-${Math.floor(st.mtimeMs).toString(16)}${
          sent.encoding ? "-" + sent.encoding : ""}"`;
      const head = {
        "Content-Type": type,
        "Cache-Control": VERSIONED.test(file) ? FOREVER : REVALIDATE,
        "ETag": etag,
        "Vary": "Accept-Encoding",
      };
      if (sent.encoding) head["Content-Encoding"] = sent.encoding;
      if (fresh(req, etag)) {
        res.writeHead(304, head).end();
        return;
      }
      res.writeHead(200, { ...head, "Content-Length": sent.st.size });
      if (req.method === "HEAD") res.end();
      else fs.createReadStream(sent.file).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => {
      const a = server.address();
      const shown = a.family === "IPv6" ? `[${a.address}]` : a.address;
      resolve({ server, url: `http://${shown}:${a.port}/` });
    });
  });
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
  const args = process.argv.slice(2);
  let folder = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "build", "web");
  let host = "127.0.0.1", port = 8080;
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === "--host") host = args[++i];
    else if (args[i] === "--port") port = Number(args[++i]);
    else folder = args[i];
  }
  if (!fs.existsSync(path.join(folder, "index.html"))) {
    console.error(`serve: ${folder} has no index.html (build it with tools/build-web.sh)`);
    process.exit(2);
  }
  const { url } = await serve(folder, { host, port });
  console.log(`Serving ${path.resolve(folder)} at ${url}`);
}
