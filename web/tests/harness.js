// What the browser tests share: the site served on 127.0.0.1, Debian's chromium through
// puppeteer-core, waits on conditions (never on time) and a small test runner.
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const path = require("path");
const puppeteer = require("puppeteer-core");

const ROOT = path.resolve(__dirname, "../..");
const SITE = path.join(ROOT, "build/web");
const SKIP = 77;

// The site on a free port of 127.0.0.1 only; resolves to { url, close }.
function serve(root = SITE) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(ROOT, "web/serve.js"), root, "--host", "127.0.0.1", "--port", "0"],
      { stdio: ["ignore", "pipe", "inherit"] });
    // The server goes with this process however it ends, so nothing holds ctest's pipes.
    process.on("exit", () => server.kill());
    server.on("error", reject);
    server.on("exit", (code) => reject(new Error(`the server stopped (exit ${code})`)));
    let out = "";
    server.stdout.on("data", (d) => {
      out += d;
      const m = out.match(/at (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (m) resolve({ url: m[1], close: () => server.kill() });
    });
  });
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

// MATCHDIAL_WEB_DEBUG=1 shows what the page logs, as it logs it.
function watch(page) {
  if (!process.env.MATCHDIAL_WEB_DEBUG) return page;
  page.on("console", (m) => console.log("page:", m.text()));
  page.on("pageerror", (e) => console.log("page error:", e.message));
  return page;
}

// Fails with the page's own log when a condition is not met in generous time: a hang is a
// failure, never a reason to wait longer.
async function waitFor(page, what, fn, ...args) {
  try {
    return await page.waitForFunction(fn, { timeout: 120000, polling: 50 }, ...args);
  } catch (e) {
    const log = await page.evaluate(() => (window.matchdialPage ? window.matchdialPage.log.join("\n") : "")).catch(() => "");
    throw new Error(`waiting for ${what}: ${e.message}\npage log:\n${log}`);
  }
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

module.exports = { ROOT, SITE, serve, launch, watch, waitFor, run, main };
