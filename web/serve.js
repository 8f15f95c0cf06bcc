// Serves the site: `node serve.js ROOT [--host H] [--port P]`, 127.0.0.1:8000 unless told.
// Port 0 takes a free one; the first line printed is the address. Files go out gzipped to
// browsers that take it, as a web server in front of the app would send them.
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const args = process.argv.slice(2);
const root = path.resolve(args[0] || ".");
function option(name, fallback) {
  const i = args.indexOf(name);
  return i > 0 && i + 1 < args.length ? args[i + 1] : fallback;
}
const host = option("--host", "127.0.0.1");
const port = Number(option("--port", "8000"));
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`serve: --port '${option("--port")}' is not a port number`);
  process.exit(2);
}

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm", ".json": "application/json", ".webmanifest": "application/manifest+json",
  ".png": "image/png", ".svg": "image/svg+xml", ".txt": "text/plain; charset=utf-8",
};
const gzipped = new Map();  // file -> {mtime, bytes}

function send(req, res, file) {
  fs.stat(file, (err, st) => {
    if (err || !st.isFile()) {
      res.writeHead(404, { "Content-Type": "text/plain" });
      res.end("not found\n");
      return;
    }
    const headers = { "Content-Type": types[path.extname(file)] || "application/octet-stream", "Cache-Control": "no-cache" };
    const body = fs.readFileSync(file);
    if (/\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
      let z = gzipped.get(file);
      if (!z || z.mtime !== st.mtimeMs) {
        z = { mtime: st.mtimeMs, bytes: zlib.gzipSync(body, { level: 9 }) };
        gzipped.set(file, z);
      }
      headers["Content-Encoding"] = "gzip";
      res.writeHead(200, headers);
      res.end(req.method === "HEAD" ? undefined : z.bytes);
      return;
    }
    res.writeHead(200, headers);
    res.end(req.method === "HEAD" ? undefined : body);
  });
}

const server = http.createServer((req, res) => {
  if (req.method !== "GET" && req.method !== "HEAD") {
    res.writeHead(405);
    res.end();
    return;
  }
  let rel;
  try {
    rel = decodeURIComponent(new URL(req.url, "http://x").pathname);
  } catch (e) {
    res.writeHead(400);
    res.end();
    return;
  }
  // Only files inside the root, whatever the address says.
  const file = path.resolve(root, "." + path.posix.normalize("/" + rel));
  if (file !== root && !file.startsWith(root + path.sep)) {
    res.writeHead(403);
    res.end();
    return;
  }
  send(req, res, rel.endsWith("/") ? path.join(file, "index.html") : file);
});
server.listen(port, host, () => {
  const a = server.address();
  console.log(`serving ${root} at http://${a.address}:${a.port}/`);
});
