// The browser rows of a person's first visit on a phone, for web/bench.js: a fresh profile
// at 390 x 844, pixel ratio 3, the network of a slow 4G link (150 ms, 1.6 Mbit/s down) and the
// CPU 4x slower, all through the DevTools protocol, the site served compressed as
// `./dev web serve` serves it. Bytes over the wire before the app's first frame, the first
// contentful paint and the first frame (medians); and, over a whole cold visit until the offline
// copy is kept, whether any file crossed the wire twice (page and service worker together,
// counted by the server).
"use strict";
const { serve } = require("./tests/harness");

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const SLOW_4G = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };

function median(xs) {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

// One cold visit under emulation: { bytes, fcp, firstFrame } (bytes before the first frame,
// the two times in ms after navigation), once the offline copy is kept.
async function coldVisit(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport(PHONE);
    const cdp = await page.target().createCDPSession();
    await cdp.send("Network.enable");
    await cdp.send("Network.setCacheDisabled", { cacheDisabled: false });
    await cdp.send("Network.emulateNetworkConditions", SLOW_4G);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    // Every byte that arrives, and the count at the moment the page reports its first frame.
    // Per request: what has arrived so far, set to the request's whole count once it is done.
    // The page's workers fetch on the same emulated link, seen through their own sessions.
    const received = new Map();
    let atFirstFrame = null;
    const countBytes = (session, from) => {
      const add = (id, n) => received.set(from + id, (received.get(from + id) || 0) + n);
      session.on("Network.responseReceived", (e) => add(e.requestId, e.response.encodedDataLength || 0));
      session.on("Network.dataReceived", (e) => add(e.requestId, e.encodedDataLength));
      session.on("Network.loadingFinished", (e) => received.set(from + e.requestId, e.encodedDataLength));
    };
    countBytes(cdp, "page:");
    let workers = 0;
    page.on("workercreated", (w) => {
      countBytes(w.client, `worker${++workers}:`);
      w.client.send("Network.enable").catch(() => {});
    });
    await cdp.send("Runtime.enable");
    await cdp.send("Runtime.addBinding", { name: "benchFirstFrame" });
    cdp.on("Runtime.bindingCalled", (e) => {
      if (e.name === "benchFirstFrame" && atFirstFrame === null) atFirstFrame = [...received.values()].reduce((a, b) => a + b, 0);
    });
    await page.evaluateOnNewDocument(() => {
      window.addEventListener("matchdial-first-frame", () => window.benchFirstFrame(""));
    });
    await page.goto(url);
    await page.waitForFunction(() => window.matchdialPage && window.matchdialPage.firstFrameAt !== null, { timeout: 180000, polling: 100 });
    const times = await page.evaluate(() => ({
      fcp: (performance.getEntriesByName("first-contentful-paint")[0] || { startTime: NaN }).startTime,
      firstFrame: window.matchdialPage.firstFrameAt,
    }));
    // The rest of the visit: the offline copy made, so that all it fetched is counted.
    await page.waitForFunction(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return !!(r && r.active && r.active.state === "activated");
    }, { timeout: 180000, polling: 200 });
    if (atFirstFrame === null) throw new Error("the page's first frame was not reported");
    return { bytes: atFirstFrame, ...times };
  } finally {
    await context.close();
  }
}

// The paths the server sent whole more than once.
function sentTwice(served) {
  const count = new Map();
  for (const s of served) {
    if (s.status !== 200 || s.bytes === 0) continue;
    const p = new URL(s.url, "http://x").pathname;
    count.set(p, (count.get(p) || 0) + 1);
  }
  return [...count].filter(([, n]) => n > 1).map(([p, n]) => `${p} x${n}`);
}

async function firstContactRows(browser, runs, row, command) {
  const visits = [];
  const twice = [];
  for (let i = 0; i < runs; i++) {
    const server = await serve(undefined, { log: true });
    try {
      visits.push(await coldVisit(browser, server.url));
      twice.push(...sentTwice(server.served));
    } finally {
      server.close();
    }
  }
  const how = `${command} (slow 4G, CPU 4x, 390 x 844 at 3x, median of ${runs})`;
  const bytes = median(visits.map((v) => v.bytes)) / 1e6;
  row("browser, phone on slow 4G: bytes over the wire before the first frame", `${bytes.toFixed(3)} MB`, "1.0 MB budget",
    `${bytes.toFixed(2)}x`, "<= 1.0 MB", bytes <= 1.0 ? "ok" : "MISSED", how);
  const fcp = median(visits.map((v) => v.fcp));
  row("browser, phone on slow 4G: first contentful paint", `${fcp.toFixed(0)} ms`, "1500 ms budget",
    `${(fcp / 1500).toFixed(2)}x`, "<= 1500 ms", fcp <= 1500 ? "ok" : "MISSED", how);
  const frame = median(visits.map((v) => v.firstFrame));
  row("browser, phone on slow 4G: the app's first frame", `${frame.toFixed(0)} ms`, "6000 ms budget",
    `${(frame / 6000).toFixed(2)}x`, "<= 6000 ms", frame <= 6000 ? "ok" : "MISSED", how);
  row("browser, phone on slow 4G: files sent twice in a cold visit (page and offline copy)", twice.length ? twice.join(", ") : "none",
    "-", "-", "none", twice.length ? "MISSED" : "ok", how);
}

module.exports = { firstContactRows };
