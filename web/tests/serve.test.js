// The site's server (`./dev web serve`) on a small site of its own: hostile addresses and
// files that vanish never stop it, only regular files under the root go out, precompressed
// siblings are sent to the clients that take them, answers carry validators, and slow
// readers cost it a buffer each, never the file.
"use strict";
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { serve, run } = require("./harness");

const site = fs.mkdtempSync(path.join(os.tmpdir(), "matchdial-serve-"));
process.on("exit", () => fs.rmSync(site, { recursive: true, force: true }));

const page = "<!doctype html><title>x</title>\n".repeat(40);
const code = Buffer.from("\0asm" + "wasm bytes ".repeat(300));
const BIG = 8 * 1024 * 1024;
function makeSite() {
  fs.writeFileSync(path.join(site, "index.html"), page);
  fs.writeFileSync(path.join(site, "app.wasm"), code);
  fs.writeFileSync(path.join(site, "app.wasm.br"), zlib.brotliCompressSync(code));
  fs.writeFileSync(path.join(site, "app.wasm.gz"), zlib.gzipSync(code));
  fs.writeFileSync(path.join(site, "page.js"), "console.log(1);\n");
  fs.writeFileSync(path.join(site, "big.bin"), require("crypto").randomBytes(BIG));
  fs.mkdirSync(path.join(site, "dir"));
  fs.writeFileSync(path.join(site, "dir/index.html"), "inner");
  fs.symlinkSync("/etc", path.join(site, "etc-link"));
  fs.symlinkSync("/etc/passwd", path.join(site, "passwd-link"));
  fs.symlinkSync("/proc/self/mem", path.join(site, "mem-link"));
  fs.symlinkSync("page.js", path.join(site, "inner-link.js"));
  require("child_process").execFileSync("mkfifo", [path.join(site, "fifo")]);
}

// One request; resolves to { status, headers, body } (the body as sent, not decoded).
function request(url, headers = {}, method = "GET") {
  return new Promise((resolve, reject) => {
    const req = http.request(url, { method, headers, agent: false }, (res) => {
      const parts = [];
      res.on("data", (d) => parts.push(d));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
      res.on("error", reject);
    });
    req.on("error", reject);
    req.end();
  });
}

// A raw request line, for addresses a URL object would tidy up first.
function rawStatus(base, target) {
  const { hostname, port } = new URL(base);
  return new Promise((resolve, reject) => {
    const socket = require("net").connect(Number(port), hostname, () => {
      socket.write(`GET ${target} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n`);
    });
    let text = "";
    socket.on("data", (d) => { text += d; });
    socket.on("end", () => resolve(Number((text.match(/^HTTP\/1\.1 (\d+)/) || [])[1] || 0)));
    socket.on("error", reject);
  });
}

function assert(ok, what) {
  if (!ok) throw new Error(what);
}

async function stillServes(server, after) {
  const r = await request(server.url).catch((e) => ({ status: `no answer (${e.message})` }));
  assert(r.status === 200, `after ${after} the server no longer answers: ${r.status}`);
}

function residentBytes(pid) {
  const m = fs.readFileSync(`/proc/${pid}/status`, "utf8").match(/VmRSS:\s+(\d+) kB/);
  return Number(m[1]) * 1024;
}

(async () => {
  makeSite();
  // Each case has a server of its own, so that one that stops it spoils no other.
  let server;
  const withServer = (fn) => async () => {
    server = await serve(site);
    try {
      await fn();
    } finally {
      server.close();
    }
  };
  const failed = await run([
    ["hostile addresses and files outside the root are refused, and the server goes on", withServer(async () => {
      const cases = [
        ["/%00", 400], ["/index.html%00.png", 400], ["/%E0%A4%A", 400],
        ["/../../etc/passwd", 404], ["/%2e%2e/%2e%2e/etc/passwd", 404], ["/..%2f..%2fetc%2fpasswd", 404],
        ["/etc-link/passwd", 404], ["/passwd-link", 404], ["/mem-link", 404], ["/fifo", 404],
        ["/missing.js", 404], ["/dir", 404],
        ["/inner-link.js", 200], ["/dir/", 200], ["/", 200],
      ];
      for (const [target, want] of cases) {
        const got = await rawStatus(server.url, target);
        assert(got === want, `${target}: ${got}, wanted ${want}`);
        await stillServes(server, target);
      }
    })],
    ["files removed and written again while they are asked for never stop it", withServer(async () => {
      const file = path.join(site, "churn.js");
      const asked = [];
      for (let i = 0; i < 200; i++) {
        fs.writeFileSync(file, "x".repeat(i * 100));
        asked.push(request(server.url + "churn.js").then((r) => r.status, () => "cut"));
        fs.rmSync(file, { force: true });
      }
      const statuses = await Promise.all(asked);
      assert(statuses.every((s) => s === 200 || s === 404 || s === "cut"), `statuses: ${[...new Set(statuses)]}`);
      await stillServes(server, "the churn");
    })],
    ["each client gets the best encoding it takes, with the file's type", withServer(async () => {
      const cases = [
        ["br, gzip", "br"], ["gzip, deflate, br", "br"], ["gzip", "gzip"], ["", undefined],
        ["br;q=0, gzip", "gzip"], ["identity", undefined], ["gzip;q=0", undefined],
      ];
      const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, undefined: (b) => b };
      for (const [accept, want] of cases) {
        const r = await request(server.url + "app.wasm", { "Accept-Encoding": accept });
        assert(r.status === 200 && r.headers["content-encoding"] === want, `'${accept}': ${r.status} ${r.headers["content-encoding"]}`);
        assert(r.headers["content-type"] === "application/wasm", `'${accept}': ${r.headers["content-type"]}`);
        assert(Number(r.headers["content-length"]) === r.body.length, `'${accept}': length ${r.headers["content-length"]} vs ${r.body.length}`);
        assert(decode[want](r.body).equals(code), `'${accept}': the body is not the file`);
        assert(/accept-encoding/i.test(r.headers.vary || ""), `'${accept}': no Vary`);
      }
      for (const [file, type] of [["index.html", "text/html"], ["page.js", "text/javascript"], ["big.bin", "application/octet-stream"]]) {
        const r = await request(server.url + file, {}, "HEAD");
        assert(r.status === 200 && r.headers["content-type"].startsWith(type) && r.body.length === 0, `${file}: ${r.headers["content-type"]}`);
      }
      // A file copied in after its siblings were written goes out as it is.
      const newer = Buffer.from("\0asm newer");
      fs.writeFileSync(path.join(site, "app.wasm"), newer);
      const later = new Date(Date.now() + 5000);
      fs.utimesSync(path.join(site, "app.wasm"), later, later);
      const r = await request(server.url + "app.wasm", { "Accept-Encoding": "br, gzip" });
      fs.writeFileSync(path.join(site, "app.wasm"), code);
      const past = new Date(Date.now() - 60000);
      fs.utimesSync(path.join(site, "app.wasm"), past, past);
      assert(r.headers["content-encoding"] === undefined && r.body.equals(newer), `a stale sibling was sent (${r.headers["content-encoding"]})`);
    })],
    ["answers carry an ETag and Last-Modified, and an unchanged file is not sent again", withServer(async () => {
      for (const accept of ["br", ""]) {
        const first = await request(server.url + "page.js", { "Accept-Encoding": accept });
        const tag = first.headers.etag;
        assert(tag && first.headers["last-modified"], `'${accept}': no validators: ${JSON.stringify(first.headers)}`);
        const byTag = await request(server.url + "page.js", { "Accept-Encoding": accept, "If-None-Match": tag });
        assert(byTag.status === 304 && byTag.body.length === 0, `'${accept}': If-None-Match gave ${byTag.status}`);
        const byDate = await request(server.url + "page.js", { "Accept-Encoding": accept, "If-Modified-Since": first.headers["last-modified"] });
        assert(byDate.status === 304, `'${accept}': If-Modified-Since gave ${byDate.status}`);
      }
      const before = (await request(server.url + "app.wasm", { "Accept-Encoding": "br" })).headers.etag;
      const plain = (await request(server.url + "app.wasm")).headers.etag;
      assert(before !== plain, "the Brotli and the plain file share an ETag");
      const old = (await request(server.url + "page.js")).headers.etag;
      const later = new Date(Date.now() + 10000);
      fs.writeFileSync(path.join(site, "page.js"), "console.log(22);\n");
      fs.utimesSync(path.join(site, "page.js"), later, later);
      const changed = await request(server.url + "page.js", { "If-None-Match": old });
      assert(changed.status === 200 && changed.headers.etag !== old, `a changed file answered ${changed.status}`);
    })],
    ["200 readers that read nothing cost the server a buffer each, not the file", withServer(async () => {
      const pid = server.pid;
      await request(server.url + "big.bin");
      const before = residentBytes(pid);
      const sockets = [];
      await Promise.all(Array.from({ length: 200 }, () => new Promise((resolve, reject) => {
        const req = http.get(server.url + "big.bin", { agent: false }, (res) => {
          res.pause();
          sockets.push(req);
          resolve();
        });
        req.on("error", reject);
      })));
      // Give every stream time to fill what the socket takes: one more full answer goes
      // through the same event loop after each of them has started.
      await request(server.url + "big.bin");
      const grown = residentBytes(pid) - before;
      for (const s of sockets) s.destroy();
      assert(grown < 80 * 1024 * 1024, `the server grew by ${(grown / 1048576).toFixed(0)} MB for 200 readers of a ${BIG / 1048576} MB file`);
      await stillServes(server, "the slow readers");
    })],
  ]);
  process.exit(failed ? 1 : 0);
})().catch((e) => {
  console.log(e.stack || e);
  process.exit(1);
});
