// The browser rows of bench/run.sh, as its tab-separated rows (row, figure, against, ratio,
// goal, verdict, command): the first frame after navigation, cold and warm, against the bare
// SDL2 program built the same way; the gzipped size of the whole app; the tour's frame costs
// inside the browser. Usage: node web/bench.js [RUNS]   (build/web must be built)
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const { ROOT, SITE, serve, launch } = require("./tests/harness");
const { firstContactRows } = require("./bench_first_contact");

const RUNS = Number(process.argv[2] || process.env.BENCH_WEB_RUNS || 7);
const COMMAND = "node web/bench.js";

function median(xs) {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}
const ms = (v) => `${v.toFixed(1)} ms`;
function row(...cells) {
  console.log(cells.join("\t"));
}

const PHONE_VIEW = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// Milliseconds from navigation to the page's first-frame mark in `context`, the visit left
// once `settled` holds (what follows its first frame done) when given.
async function visit(context, url, mark, settled) {
  const page = await context.newPage();
  await page.setViewport(PHONE_VIEW);
  await page.goto(url);
  const time = await (await page.waitForFunction(mark, { timeout: 120000, polling: 10 })).jsonValue();
  if (settled) await page.waitForFunction(settled, { timeout: 120000, polling: 50 });
  await page.close();
  return time;
}

// A visit of each page in a context of its own, not counted: a browser's first WebGL context
// starts its GPU process and fills its caches, which is the browser's start, not a page's (the
// app's first visit, measured first, used to pay it alone).
async function startBrowser(browser, pages) {
  for (const [url, mark] of pages) {
    const context = await browser.createBrowserContext();
    await visit(context, url, mark);
    await context.close();
  }
}

// Milliseconds from navigation to the page's first-frame mark, in a fresh context (cold)
// or reloaded in one that has loaded it already (warm: HTTP cache, service worker, code cache,
// the first frame's pictures), the first visit left once it has done what follows its first frame.
async function firstFrames(browser, url, mark, warm, settled) {
  const times = [];
  const context = warm ? await browser.createBrowserContext() : null;
  if (warm) await visit(context, url, mark, settled);
  for (let i = 0; i < RUNS; i++) {
    const ctx = warm ? context : await browser.createBrowserContext();
    times.push(await visit(ctx, url, mark));
    if (!warm) await ctx.close();
  }
  if (context) await context.close();
  return median(times);
}

// Every file of the app but the faces fetched on need (fonts/, fallback/), each as
// `./dev web serve` sends it to a browser that takes Brotli (its .br copy), and gzipped.
function transferBytes() {
  const total = { br: 0, gz: 0 };
  const walk = (dir) => {
    for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
      const p = path.join(dir, e.name);
      if (e.isDirectory()) {
        if (!["fonts", "fallback"].includes(path.relative(SITE, p))) walk(p);
      } else if (!e.name.endsWith(".gz") && !e.name.endsWith(".br")) {
        const bytes = fs.readFileSync(p);
        total.br += fs.existsSync(p + ".br") ? fs.statSync(p + ".br").size : bytes.length;
        total.gz += zlib.gzipSync(bytes, { level: 9 }).length;
      }
    }
  };
  walk(SITE);
  return total;
}

// The tour in the app's own window on a phone-sized page drawing with WebGL, paced by the
// browser's frames, the work between ticks included: at 1x CPU, and at 4x slower through
// DevTools' CPU throttling.
async function windowTourRows(browser, url) {
  const script = fs.readFileSync(path.join(ROOT, "tests/replay/tour.txt"), "utf8");
  for (const rate of [1, 4]) {
    const title = `browser: the tour in a WebGL page, ${rate}x CPU`;
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    await page.goto(url + "test/tour.html");
    if (rate !== 1) await page.emulateCPUThrottling(rate);
    const out = await page.evaluate((s) => window.matchdialWindowTour(s), script);
    await context.close();
    if (out.startsWith("error")) {
      row(title, out, "16.7 ms", "-", "-", "MISSED", COMMAND);
      continue;
    }
    // The figures on the first line, then a line per frame over 16.7 ms.
    const [figures, ...slow] = out.split("\n");
    const words = figures.split(" ");
    const f = {};
    for (let i = 0; i + 1 < words.length; i += 2) f[words[i]] = Number(words[i + 1]);
    const slowest = slow.map((l) => l.split(" ")).sort((a, b) => Number(b[3]) - Number(a[3])).slice(0, 4)
      .map(([, tick, step, cost, visit]) => `${step} at tick ${tick} ${cost} ms${visit === "first" ? " (first visit)" : ""}`);
    const detail = `${f.frames} frames, ${f.first_visit_frames} of them in first visits of a screen: ${f.over_16_7} over 16.7 ms ` +
      `(${f.over_16_7_not_first} besides first visits), ${f.over_33_3} over 33.3 ms; p95 ${ms(f.p95_ms)}, median ${ms(f.median_ms)}` +
      (slowest.length ? `; slowest: ${slowest.join(", ")}` : "");
    if (rate === 1) {
      const ok = f.over_33_3 === 0 && f.over_16_7_not_first === 0;
      row(title, `${f.over_16_7_not_first} over 16.7 ms besides first visits, ${f.over_33_3} over 33.3 ms`, `16.7 ms (${detail})`,
        `${(f.worst_ms / 33.3).toFixed(2)}x`, "none over 16.7 ms but first visits, none over 33.3 ms", ok ? "ok" : "MISSED",
        `${COMMAND}; test/tour.html`);
    } else {
      row(title, `p95 ${ms(f.p95_ms)}`, `16.7 ms (${detail})`, `${(f.p95_ms / 16.7).toFixed(2)}x`, "p95 <= 16.7 ms",
        f.p95_ms <= 16.7 ? "ok" : "MISSED", `${COMMAND}; test/tour.html, DevTools CPU throttling ${rate}x`);
    }
  }
}

(async () => {
  if (!fs.existsSync(path.join(SITE, "index.html"))) {
    row("browser rows", "n/a (build/web is missing)", "-", "-", "-", "-", "./dev web");
    return;
  }
  const server = await serve();
  const browser = await launch();
  try {
    const app = server.url + "?noads";
    const floor = server.url + "test/floor.html";
    const appMark = () => window.matchdialPage && window.matchdialPage.firstFrameAt;
    const appSettled = async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return !!(r && r.active && r.active.state === "activated") && window.matchdialPage.log.some((l) => l.startsWith("pictures:"));
    };
    const floorMark = () => window.floorFirstFrameAt;
    await startBrowser(browser, [[app, appMark], [floor, floorMark]]);
    for (const warm of [false, true]) {
      const a = await firstFrames(browser, app, appMark, warm, appSettled);
      const f = await firstFrames(browser, floor, floorMark, warm);
      const ratio = a / f;
      row(`browser: first frame after navigation, ${warm ? "warm" : "cold"}`, ms(a), `${ms(f)} bare SDL2 program (wasm)`,
        `${ratio.toFixed(2)}x`, "<= 2x floor", ratio <= 2 ? "ok" : "MISSED", `${COMMAND} (median of ${RUNS}, after a visit of each not counted)`);
    }
    await firstContactRows(browser, 3, row, COMMAND);
    const bytes = transferBytes();
    const mb = bytes.br / 1e6;
    row("browser: transfer size of the whole app, as served (Brotli)", `${mb.toFixed(2)} MB`, `${(bytes.gz / 1e6).toFixed(2)} MB gzipped`, "-", "<= 2.5 MB",
      mb <= 2.5 ? "ok" : "MISSED", `${COMMAND}; the whole faces fetched on need (fonts/) aside`);

    const page = await browser.newPage();
    await page.goto(server.url + "test/replay.html");
    await page.waitForFunction(() => typeof window.matchdialTourFrames === "function", { timeout: 120000 });
    const script = fs.readFileSync(path.join(ROOT, "tests/replay/tour.txt"), "utf8");
    const out = await page.evaluate((s) => window.matchdialTourFrames(s), script);
    const f = Object.fromEntries(out.split(" ").reduce((acc, w, i, all) => (i % 2 ? acc : [...acc, [w, all[i + 1]]]), []));
    if (out.startsWith("error")) {
      row("browser: worst frame of the tour (wasm)", out, "16.7 ms", "-", "<= 16.7 ms", "MISSED", COMMAND);
    } else {
      const worst = Number(f.worst_ms);
      row("browser: worst frame of the tour (wasm)", ms(worst), `16.7 ms (p95 ${ms(Number(f.p95_ms))}, median ${ms(Number(f.median_ms))}, ${f.frames} frames)`,
        `${(worst / 16.7).toFixed(2)}x`, "<= 16.7 ms", worst <= 16.7 ? "ok" : "MISSED", COMMAND);
    }
    await windowTourRows(browser, server.url);
  } finally {
    await browser.close();
    server.close();
  }
  process.exit(0);
})().catch((e) => {
  console.error(e.stack || e);
  process.exit(1);
});
