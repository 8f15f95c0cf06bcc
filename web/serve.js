// Serves the site: `node serve.js ROOT [--host H] [--port P] [--mount NAME=DIR]`, 127.0.0.1:8000
// unless told; --mount serves DIR under /NAME/ (the tests' pages beside the site); --log prints
// a line for each answer ("served STATUS BYTES PATH"). Port 0 takes a free one; the first line
// printed is the address. Only regular files under
// the root (links resolved) go out, streamed; a browser that takes Brotli or gzip gets the
// `.br` or `.gz` the build wrote beside a file, as a web server in front of the app would.
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const args = process.argv.slice(2);
const root = fs.realpathSync(path.resolve(args[0] || "."));
function option(name, fallback) {
  const i = args.indexOf(name);
  return i > 0 && i + 1 < args.length ? args[i + 1] : fallback;
}
const host = option("--host", "127.0.0.1");
// URL prefix -> folder, longest first; the root last.
const mounts = [];
const mount = option("--mount", null);
if (mount !== null) {
  const m = mount.match(/^([\w.-]+)=(.+)$/);
  if (!m) {
    console.error(`serve: --mount '${mount}' is not NAME=DIR`);
    process.exit(2);
  }
  mounts.push([`/${m[1]}/`, fs.realpathSync(path.resolve(m[2]))]);
}
mounts.push(["/", root]);
const logging = args.includes("--log");
function logAnswer(req, res) {
  if (!logging) return;
  let bytes = 0;
  const write = res.write.bind(res);
  res.write = (chunk, ...rest) => {
    if (chunk) bytes += chunk.length;
    return write(chunk, ...rest);
  };
  res.on("finish", () => console.log(`served ${res.statusCode} ${bytes} ${req.url}`));
}
const port = Number(option("--port", "8000"));
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`serve: --port '${option("--port")}' is not a port number`);
  process.exit(2);
}

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm", ".json": "application/json", ".webmanifest": "application/manifest+json",
  ".png": "image/png", ".svg": "image/svg+xml", ".txt": "text/plain; charset=utf-8",
  ".ttf": "font/ttf", ".otf": "font/otf", ".woff2": "font/woff2",
};
// Best first, as the client's Accept-Encoding allows.
const encodings = [["br", ".br"], ["gzip", ".gz"]];

function accepts(req, coding) {
  return new RegExp(`(^|[\\s,])${coding}\\s*(;\\s*q=(?!0(\\.0*)?\\s*($|,))[\\d.]+)?\\s*($|,)`).test(req.headers["accept-encoding"] || "");
}

function answer(res, status, text) {
  if (res.headersSent) {
    res.destroy();
    return;
  }
  res.writeHead(status, { "Content-Type": "text/plain; charset=utf-8", "Cache-Control": "no-cache" });
  res.end(text ? text + "\n" : undefined);
}

// The file under the root that `rel` names, links resolved; null when there is none or it
// lies outside the root.
async function resolveInRoot(address) {
  const clean = path.posix.normalize("/" + address);
  const [prefix, base] = mounts.find(([p]) => clean.startsWith(p));
  const rel = clean.slice(prefix.length - 1);
  const asked = path.resolve(base, "." + rel);
  let real;
  try {
    real = await fs.promises.realpath(rel.endsWith("/") ? path.join(asked, "index.html") : asked);
  } catch (e) {
    return null;
  }
  return real.startsWith(base + path.sep) ? real : null;
}

// An open regular file and its status, or null. Opened before it is checked, so what is
// checked is what is read, whatever happens to the name meanwhile.
async function openRegular(file) {
  let handle;
  try {
    handle = await fs.promises.open(file, fs.constants.O_RDONLY | fs.constants.O_NONBLOCK);
    const st = await handle.stat();
    if (st.isFile()) return { handle, st };
  } catch (e) {
    // gone, unreadable: as if there were none
  }
  if (handle) await handle.close().catch(() => {});
  return null;
}

// The variant to send: a precompressed sibling the client takes and that is not older than
// the file (a file copied in without its siblings goes out as it is), else the file.
async function chooseVariant(req, file, st) {
  for (const [coding, ext] of encodings) {
    if (!accepts(req, coding)) continue;
    const sibling = await openRegular(file + ext);
    if (!sibling) continue;
    if (sibling.st.mtimeMs >= st.mtimeMs) return { ...sibling, coding };
    await sibling.handle.close().catch(() => {});
  }
  return null;
}

async function send(req, res, rel) {
  const file = await resolveInRoot(rel);
  const opened = file && (await openRegular(file));
  if (!opened) {
    answer(res, 404, "not found");
    return;
  }
  const variant = (await chooseVariant(req, file, opened.st)) || { ...opened, coding: null };
  if (variant.handle !== opened.handle) await opened.handle.close().catch(() => {});
  const { handle, st, coding } = variant;
  const tag = `"${st.size.toString(16)}-${Math.floor(st.mtimeMs).toString(16)}${coding ? "-" + coding : ""}"`;
  const headers = {
    "Content-Type": types[path.extname(file)] || "application/octet-stream",
    "Cache-Control": "no-cache",
    "ETag": tag,
    "Last-Modified": new Date(opened.st.mtimeMs).toUTCString(),
    "Vary": "Accept-Encoding",
  };
  if (coding) headers["Content-Encoding"] = coding;
  const since = Date.parse(req.headers["if-modified-since"] || "");
  const unchanged = req.headers["if-none-match"] !== undefined
    ? req.headers["if-none-match"].split(",").map((t) => t.trim().replace(/^W\//, "")).includes(tag)
    : !Number.isNaN(since) && Math.floor(opened.st.mtimeMs / 1000) <= Math.floor(since / 1000);
  if (unchanged || req.method === "HEAD") {
    await handle.close().catch(() => {});
    if (!unchanged) headers["Content-Length"] = st.size;
    res.writeHead(unchanged ? 304 : 200, headers);
    res.end();
    return;
  }
  headers["Content-Length"] = st.size;
  res.writeHead(200, headers);
  if (st.size === 0) {
    await handle.close().catch(() => {});
    res.end();
    return;
  }
  // Streamed with backpressure: a slow reader holds a buffer, never the file. A file cut
  // short while it is read (or a failed read) breaks the connection, so the client sees
  // an incomplete answer instead of a short one that looks whole.
  const stream = handle.createReadStream({ start: 0, end: st.size - 1, autoClose: true });
  let sent = 0;
  stream.on("data", (chunk) => { sent += chunk.length; });
  stream.on("error", () => res.destroy());
  stream.on("end", () => (sent === st.size ? res.end() : res.destroy()));
  res.on("close", () => stream.destroy());
  stream.pipe(res, { end: false });
}

const server = http.createServer((req, res) => {
  res.on("error", () => {});
  logAnswer(req, res);
  if (req.method !== "GET" && req.method !== "HEAD") {
    answer(res, 405, "");
    return;
  }
  let rel;
  try {
    rel = decodeURIComponent(new URL(req.url, "http://x").pathname);
  } catch (e) {
    answer(res, 400, "bad address");
    return;
  }
  if (rel.includes("\0")) {
    answer(res, 400, "bad address");
    return;
  }
  send(req, res, rel).catch((e) => {
    console.error(`serve: ${req.url}: ${e.message}`);
    answer(res, 500, "");
  });
});
server.on("clientError", (e, socket) => socket.destroy());
server.listen(port, host, () => {
  const a = server.address();
  console.log(`serving ${root} at http://${a.address}:${a.port}/`);
});
