// Serves a folder (build/web by default) over HTTP and prints its address:
//   node web/serve.mjs [FOLDER] [--host 127.0.0.1] [--port 8080]
// --port 0 takes a free port. Only files under the folder are served; the browser tests
// start it on 127.0.0.1 with a free port.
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
  ".mp4": "video/mp4",
};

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
      res.writeHead(200, { "Content-Type": TYPES[path.extname(pathname)] || "text/plain",
                           "Content-Length": body.length, "Cache-Control": "no-cache" });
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
      res.writeHead(200, {
        "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
        "Content-Length": st.size,
        "Cache-Control": "no-cache",
      });
      if (req.method === "HEAD") res.end();
      else fs.createReadStream(file).pipe(res);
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
