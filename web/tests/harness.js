// What the browser tests share: the site served on 127.0.0.1, Debian's chromium through
// puppeteer-core, waits on conditions (never on time) and a small test runner.
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const path = require("path");
const puppeteer = require("puppeteer-core");

const ROOT = path.resolve(__dirname, "../..");
const SITE = path.join(ROOT, "build/web");
const TEST_SITE = path.join(ROOT, "build/web-test");  // the test pages, served under /test/
const SKIP = 77;

// The site on a free port of 127.0.0.1 only; resolves to { url, pid, close, served }, where
// `served` fills with the server's answers ({ status, bytes, url }) when `log` is set.
function serve(root = SITE, { log = false } = {}) {
  return new Promise((resolve, reject) => {
    const mount = fs.existsSync(TEST_SITE) ? ["--mount", `test=${TEST_SITE}`] : [];
    const server = spawn(process.execPath, [path.join(ROOT, "web/serve.js"), root, "--host", "127.0.0.1", "--port", "0", ...mount,
      ...(log ? ["--log"] : [])],
      { stdio: ["ignore", "pipe", "inherit"] });
    // The server goes with this process however it ends, so nothing holds ctest's pipes.
    process.on("exit", () => server.kill());
    server.on("error", reject);
    server.on("exit", (code) => reject(new Error(`the server stopped (exit ${code})`)));
    let out = "";
    let started = null;
    const served = [];
    server.stdout.on("data", (d) => {
      out += d;
      let nl;
      while ((nl = out.indexOf("\n")) >= 0) {
        const line = out.slice(0, nl);
        out = out.slice(nl + 1);
        const s = line.match(/^served (\d+) (\d+) (.*)$/);
        if (s) served.push({ status: Number(s[1]), bytes: Number(s[2]), url: s[3] });
        const m = line.match(/at (http:\/\/127\.0\.0\.1:\d+\/)/);
        if (m && !started) {
          started = { url: m[1], pid: server.pid, served, close: () => server.kill() };
          resolve(started);
        }
      }
    });
  });
}

// A copy of the site in a folder of its own, served on its own port, to remove, cut and
// redeploy files in, or to take the server of away.
async function siteCopy() {
  const dir = fs.mkdtempSync(path.join(require("os").tmpdir(), "matchdial-site-"));
  process.on("exit", () => fs.rmSync(dir, { recursive: true, force: true }));
  require("child_process").execFileSync("cp", ["-a", SITE + "/.", dir]);
  return { dir, server: await serve(dir) };
}

function chromiumPath() {
  for (const p of [process.env.CHROMIUM, "/usr/bin/chromium", "/usr/bin/chromium-browser"])
    if (p && fs.existsSync(p)) return p;
  return null;
}

async function launch() {
  const args = ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--no-first-run", "--mute-audio"];
  // Chromium's sandbox cannot start as root (a CI container); anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, protocolTimeout: 600000 });
}

// The first fault of each watched page: an uncaught exception or rejection, a trap or an
// abort of the wasm, a crashed renderer. Once a page has one, every wait on it fails at once
// with it: nothing the test waits for can come any more.
const faults = new WeakMap();

function faultOf(page) {
  return faults.get(page);
}

// Watches the page for faults (see above); MATCHDIAL_WEB_DEBUG=1 also shows what it logs.
function watch(page) {
  let fail;
  const fault = { message: null, happened: new Promise((_, reject) => { fail = reject; }) };
  fault.happened.catch(() => {});  // a page that never fails leaves no rejection unhandled
  const record = (message) => {
    if (fault.message !== null) return;
    fault.message = message;
    fail(new Error(message));
  };
  faults.set(page, fault);
  page.on("pageerror", (e) => record(`the page failed: ${e.message}`));
  page.on("error", (e) => record(`the page crashed: ${e.message}`));
  // emscripten's abort prints this before it throws, wherever the throw then goes.
  page.on("console", (m) => { if (m.text().startsWith("Aborted(")) record(`the app aborted: ${m.text()}`); });
  // The page's own word that the app could not load or start (the splash then says so).
  page.on("console", (m) => { if (m.text().startsWith("matchdial: the app could not")) record(m.text()); });
  if (process.env.MATCHDIAL_WEB_DEBUG) {
    page.on("console", (m) => console.log("page:", m.text()));
    page.on("pageerror", (e) => console.log("page error:", e.message));
  }
  return page;
}

function pageLog(page) {
  return page.evaluate(() => (window.matchdialPage ? window.matchdialPage.log.join("\n") : "")).catch(() => "");
}

const GENEROUS_MS = 120000;

// Resolves as `promise` does, or fails with the page's own log when it does not settle in
// generous time: a hang is a failure, never a reason to wait longer. A fault of the page
// fails it at once.
async function within(page, what, promise) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`not within ${GENEROUS_MS / 1000} s`)), GENEROUS_MS);
  });
  const fault = faultOf(page);
  promise.catch(() => {});  // when the fault wins, the promise ends with the page
  try {
    return await Promise.race(fault ? [promise, late, fault.happened] : [promise, late]);
  } catch (e) {
    throw new Error(`waiting for ${what}: ${e.message}\npage log:\n${await pageLog(page)}`);
  } finally {
    clearTimeout(timer);
  }
}

// Waits until `fn`, run in the page, returns something true.
function waitFor(page, what, fn, ...args) {
  return within(page, what, page.waitForFunction(fn, { timeout: GENEROUS_MS, polling: 50 }, ...args));
}

// The downloads of a browser context, into a folder of their own: `next(page, what)`
// resolves to the path of the next download to complete.
async function downloads(browser, context) {
  const folder = fs.mkdtempSync(path.join(require("os").tmpdir(), "matchdial-downloads-"));
  const session = await browser.target().createCDPSession();
  await session.send("Browser.setDownloadBehavior",
    { behavior: "allow", downloadPath: folder, browserContextId: context.id, eventsEnabled: true });
  const done = [];
  const waiting = [];
  session.on("Browser.downloadProgress", (e) => {
    if (e.state !== "completed" && e.state !== "canceled") return;
    done.push(e.state === "completed" ? e.filePath : null);
    while (waiting.length && done.length) waiting.shift()(done.shift());
  });
  process.on("exit", () => fs.rmSync(folder, { recursive: true, force: true }));
  return {
    folder,
    count: () => fs.readdirSync(folder).length,
    next(page, what) {
      const arrived = new Promise((resolve) => (done.length ? resolve(done.shift()) : waiting.push(resolve)));
      return within(page, what, arrived.then((file) => {
        if (!file) throw new Error("the download was cancelled");
        return file;
      }));
    },
  };
}

// Exits 77 (skipped) when there is no site or no browser to test with.
function skipUnlessReady() {
  if (!fs.existsSync(path.join(SITE, "index.html")) || !chromiumPath()) {
    console.log("skipped: build/web or chromium is missing (./dev web builds the site)");
    process.exit(SKIP);
  }
}

// Runs the named cases in order and resolves to the number that failed.
async function run(cases) {
  let failed = 0;
  for (const [name, fn] of cases) {
    try {
      if (process.env.MATCHDIAL_WEB_DEBUG) console.log(`starting - ${name}`);
      await fn();
      console.log(`ok - ${name}`);
    } catch (e) {
      failed++;
      console.log(`FAILED - ${name}\n${e.stack || e}`);
    }
  }
  return failed;
}

// A test file's body: `body(browser, server)` resolves to the number of failures.
function main(body) {
  skipUnlessReady();
  (async () => {
    const server = await serve();
    const browser = await launch();
    let failed = 1;
    try {
      failed = await body(browser, server);
    } finally {
      await browser.close().catch(() => {});
      server.close();
    }
    process.exit(failed ? 1 : 0);
  })().catch((e) => {
    console.log(e.stack || e);
    process.exit(1);
  });
}

module.exports = { ROOT, SITE, TEST_SITE, serve, siteCopy, launch, watch, within, waitFor, downloads, run, main };
