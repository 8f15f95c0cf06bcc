// A person's first contact on a phone (390 x 844 at pixel ratio 3): the page paints its splash
// before the wasm has come over a slow mobile network; a wasm the server cannot give says so
// with a retry that works once the file is back; no ad placeholder shows unless asked for;
// Back after reloads leaves the site; a name with a letter the embedded faces lack brings the
// whole faces and is drawn again with them; the faces the intro does not draw come after the
// first frame, the intro holding until they are in; a first start's intro is drawn while the
// wasm downloads; the launch after a deploy runs the new build; and a file cut short
// in a deploy is never kept in the offline copy.
"use strict";
const assert = require("assert");
const crypto = require("crypto");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const { ROOT, siteCopy, watch, within, waitFor, run, main } = require("./harness");
const { PHONE, Phone } = require("./phone");

// The slow mobile network of a phone on a poor 4G link.
const SLOW_4G = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };
const WORDS = Object.fromEntries(["en", "es"].map((l) => [l, JSON.parse(fs.readFileSync(path.join(ROOT, "content", l, "page.json"), "utf8"))]));

const WASM_FILES = ["matchdial.wasm", "matchdial.wasm.br", "matchdial.wasm.gz"];

// A rebuilt site deployed into `dir`: the page's sources with a change, assembled as ./dev web does.
function redeploy(dir, mark) {
  const sources = fs.mkdtempSync(path.join(os.tmpdir(), "matchdial-sources-"));
  execFileSync("cp", ["-a", path.join(ROOT, "web/site") + "/.", sources]);
  fs.appendFileSync(path.join(sources, "page.css"), `\n/* ${mark} */\n`);
  execFileSync(process.execPath, [path.join(ROOT, "web/make_site.js"), sources, dir]);
  fs.rmSync(sources, { recursive: true, force: true });
  return fs.readFileSync(path.join(dir, "index.html"), "utf8").match(/version: "([0-9a-f]+)"/)[1];
}

async function phonePage(context) {
  const page = watch(await context.newPage());
  await page.setViewport(PHONE);
  return { page, phone: new Phone(page) };
}

function firstFrame(page) {
  return waitFor(page, "the app's first frame", () => window.matchdialPage && window.matchdialPage.firstFrameAt !== null);
}

// The splash's words and whether its retry shows.
function splash(page) {
  return page.evaluate(() => {
    const s = document.getElementById("splash");
    return s && { text: document.getElementById("splash-text").textContent, retry: !document.getElementById("splash-retry").hidden,
      retryText: document.getElementById("splash-retry").textContent, lang: document.documentElement.lang };
  });
}

// The offline copy's state: its active version and the wasm each cache holds, by hash.
function offlineCopy(page) {
  return page.evaluate(async () => {
    const out = {};
    for (const name of await caches.keys()) {
      const hit = await (await caches.open(name)).match("matchdial.wasm");
      if (!hit) continue;
      const bytes = await hit.arrayBuffer();
      const digest = await crypto.subtle.digest("SHA-256", bytes);
      out[name] = Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, "0")).join("");
    }
    return out;
  });
}
const sha256 = (file) => crypto.createHash("sha256").update(fs.readFileSync(file)).digest("hex");

// Waits until the service worker of `version` controls pages and holds its copy.
function offlineCopyOf(page, version) {
  return waitFor(page, `the offline copy of ${version}`, async (v) => {
    const r = await navigator.serviceWorker.getRegistration();
    // A worker still installing has its version's cache open and half filled, while the old
    // worker is the active one: the copy counts once no other worker is on its way.
    return !!(r && r.active && r.active.state === "activated" && !r.installing && !r.waiting &&
      (await caches.keys()).includes("matchdial-" + v));
  }, version);
}

// The top band of the stage, where a banner would stand, as PNG bytes.
async function bannerBand(page) {
  const box = await page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    const scale = Math.min(r.width / 960, r.height / 1704);
    return { x: r.left + (r.width - 960 * scale) / 2, y: r.top + (r.height - 1704 * scale) / 2, width: 960 * scale, height: 133 * scale };
  });
  return page.screenshot({ clip: box, encoding: "binary" });
}

main(async (browser, server) => {
  return run([
    ["the splash is painted, in the person's language, before the wasm has come over a slow network", async () => {
      for (const [asked, lang] of [["en", "en"], ["es-MX", "es"]]) {
        const context = await browser.createBrowserContext();
        const { page, phone } = await phonePage(context);
        const session = await page.target().createCDPSession();
        await session.send("Network.enable");
        await session.send("Network.emulateNetworkConditions", SLOW_4G);
        // The wasm is held back until the splash has been seen.
        let release;
        const held = new Promise((r) => { release = r; });
        await page.setRequestInterception(true);
        page.on("request", (r) => (new URL(r.url()).pathname.endsWith(".wasm") ? held.then(() => r.continue()) : r.continue()));
        await page.evaluateOnNewDocument(() => {
          window.progressSeen = [];
          new MutationObserver(() => {
            const fill = document.getElementById("splash-fill");
            if (fill && !window.progressSeen.includes(fill.style.width)) window.progressSeen.push(fill.style.width);
          }).observe(document, { subtree: true, attributes: true, attributeFilter: ["style"] });
        });
        await page.goto(`${server.url}?lang=${asked}`, { waitUntil: "domcontentloaded" });
        await waitFor(page, "a contentful paint", () => performance.getEntriesByName("first-contentful-paint").length > 0);
        const s = await splash(page);
        assert.deepStrictEqual([s.text, s.retry, s.lang], [WORDS[lang].loading, false, lang]);
        assert.strictEqual(await page.evaluate(() => window.matchdialPage.firstFrameAt), null);
        release();
        await firstFrame(page);
        await waitFor(page, "the splash gone", () => !document.getElementById("splash"));
        const seen = await page.evaluate(() => window.progressSeen);
        assert(seen.length >= 3 && seen[seen.length - 1] === "100%", `the progress shown: ${seen}`);
        assert.strictEqual(await page.evaluate(() => document.documentElement.lang), lang);
        await phone.untilState("the main screen", "(s) => s.dondeestoy === 'inicio'");
        await context.close();
      }
    }],
    ["a wasm the server cannot give says so in the person's language, and the retry works once it is back", async () => {
      const copy = await siteCopy();
      const aside = path.join(copy.dir, "aside");
      fs.mkdirSync(aside);
      for (const f of WASM_FILES) fs.renameSync(path.join(copy.dir, f), path.join(aside, f));
      try {
        for (const lang of ["es", "en"]) {
          const context = await browser.createBrowserContext();
          const { page } = await phonePage(context);
          page.removeAllListeners("console");  // the failure it reports is what this case expects
          await page.goto(`${copy.server.url}?lang=${lang}`);
          await waitFor(page, "the retry", () => !document.getElementById("splash-retry").hidden);
          const s = await splash(page);
          assert.deepStrictEqual([s.text, s.retryText], [WORDS[lang].download_failed, WORDS[lang].retry]);
          if (lang === "en") {
            for (const f of WASM_FILES) fs.renameSync(path.join(aside, f), path.join(copy.dir, f));
            await page.click("#splash-retry");
            await firstFrame(page);
          }
          await context.close();
        }
      } finally {
        copy.server.close();
      }
    }],
    ["no ad placeholder shows by default; ?testads shows one where ?noads shows none", async () => {
      const context = await browser.createBrowserContext();
      const bands = {};
      for (const query of ["", "?noads", "?testads"]) {
        const { page, phone } = await phonePage(context);
        await phone.startApp(server.url + query);
        await phone.nextFrame();
        bands[query] = await bannerBand(page);
        await page.close();
      }
      assert(bands[""].equals(bands["?noads"]), "the default page shows something where the banner would stand");
      assert(!bands["?testads"].equals(bands["?noads"]), "?testads shows no banner placeholder");
      await context.close();
    }],
    ["Back on the main screen after reloads leaves the site, and the reloads add no history", async () => {
      const context = await browser.createBrowserContext();
      const { page, phone } = await phonePage(context);
      const before = server.url + "test/floor.html";
      await page.goto(before);
      await phone.startApp(server.url + "?noads");
      const entries = await page.evaluate(() => history.length);
      for (let i = 0; i < 2; i++) {
        await page.reload();
        await firstFrame(page);
        await phone.untilState("the main screen", "(s) => s.dondeestoy === 'inicio'");
      }
      assert.strictEqual(await page.evaluate(() => history.length), entries, "a reload added history entries");
      await page.evaluate(() => history.back());
      await waitFor(page, "the page before the site", (url) => location.href === url, before);
      await context.close();
    }],
    ["a name with a letter the embedded faces lack brings the whole faces, and is drawn again with them", async () => {
      const context = await browser.createBrowserContext();
      const asked = [];
      let release;
      const held = new Promise((r) => { release = r; });
      let sawAsk;
      const firstAsk = new Promise((r) => { sawAsk = r; });
      const open = async () => {
        const { page, phone } = await phonePage(context);
        await page.setBypassServiceWorker(true);  // the page's own requests, seen and held here
        await page.setRequestInterception(true);
        page.on("request", (r) => {
          if (!new URL(r.url()).pathname.startsWith("/fonts/")) return r.continue();
          asked.push(r.url());
          sawAsk();
          return held.then(() => r.continue());
        });
        await phone.startApp(server.url + "?noads");
        return { page, phone };
      };
      const nameBand = async (phone) => {
        const e = await phone.probe("name1");
        const a = await phone.toPage(e.x - 400, e.y - 45);
        const b = await phone.toPage(e.x + 400, e.y + 45);
        await phone.nextFrame();
        return phone.page.screenshot({ clip: { x: a.x, y: a.y, width: b.x - a.x, height: b.y - a.y }, encoding: "binary" });
      };
      // Letters the cut faces hold: nothing is fetched.
      let { page, phone } = await open();
      await phone.typeName("name1", "ŁUKASZ ΑΛΦΑ ЖЕНЯ");
      await phone.nextFrame();
      assert.deepStrictEqual(asked, []);
      await page.close();
      // A Vietnamese letter (U+1EC4) they lack: drawn as a missing glyph until the whole faces come.
      ({ page, phone } = await open());
      await phone.typeName("name1", "NGUYỄN VĂN");
      // Asked for once the page has looked up which faces have the letter.
      await within(page, "a whole face asked for", firstAsk);
      const before = await nameBand(phone);
      release();
      await waitFor(page, "the whole faces", () => window.matchdialPage.log.some((l) => l.startsWith("fonts: the whole faces are in")));
      const after = await nameBand(phone);
      assert(!after.equals(before), "the name was not drawn again with the whole face");
      await context.close();
    }],
    ["the faces the first frame does not draw come after it: the intro holds on its last step until they are in", async () => {
      // Held until the intro stands still, or refused at first (a dropped connection).
      for (const way of ["held", "refused twice"]) {
        const context = await browser.createBrowserContext();
        const { page, phone } = await phonePage(context);
        page.removeAllListeners("console");  // a refused fetch logs a failed resource
        await page.setRequestInterception(true);
        let release;
        const held = new Promise((r) => { release = r; });
        const asked = [];
        page.on("request", (r) => {
          const at = new URL(r.url()).pathname;
          asked.push(at);
          if (!at.startsWith("/fonts-cut/")) return r.continue();
          if (way === "held") return held.then(() => r.continue());
          const tries = asked.filter((a) => a === at).length;
          return tries <= 2 ? r.respond({ status: 503, body: "" }) : r.continue();
        });
        // Refused, the person is told in their language that the app waits, with a way to try at once.
        await page.goto(`${server.url}?noads${way === "held" ? "" : "&lang=es"}`);
        await firstFrame(page);
        if (way === "held") {
          // The ticks stop, on the intro, with nothing else fetched for the faces.
          await waitFor(page, "the intro standing still", () => {
            const t = window.matchdialProbe.state().ticks;
            window.stillFor = t === window.lastTicks ? (window.stillFor || 0) + 1 : 0;
            window.lastTicks = t;
            return window.stillFor >= 20;
          });
          const s = await phone.state();
          assert.strictEqual(s.label, "intro");
          const ticks = s.ticks;
          assert(!asked.some((a) => /^\/(fallback|fonts)\/|\/faces\.js$/.test(a)), `fetched while the faces were held: ${asked}`);
          release();
          await phone.untilState("the main screen", "(s) => s.dondeestoy === 'inicio'");
          assert((await phone.state()).ticks > ticks);
        } else {
          const shown = await (await waitFor(page, "the notice that the app waits on the network", () => {
            const n = document.getElementById("notice");
            return !n.hidden && [document.getElementById("notice-text").textContent, document.getElementById("notice-retry").textContent];
          })).jsonValue();
          assert.deepStrictEqual(shown, [WORDS.es.waiting, WORDS.es.retry]);
          await page.click("#notice-retry");
          await phone.untilState("the main screen", "(s) => s.dondeestoy === 'inicio'");
          assert(await page.evaluate(() => document.getElementById("notice").hidden), "the notice stays once the faces are in");
          const log = await page.evaluate(() => window.matchdialPage.log);
          assert.strictEqual(log.filter((l) => l.startsWith("fonts: the later faces could not be fetched")).length, 2, log.join("\n"));
        }
        assert((await page.evaluate(() => window.matchdialPage.log)).includes("fonts: the later faces are in (3)"));
        await context.close();
      }
    }],
    ["a first start's intro is drawn while the wasm downloads, by the browser as the splash is or else by a worker with the app's rasteriser, on a page of any shape", async () => {
      const KEPT = /^pictures: \d+ bytes kept for the next start/;
      // The pictures the start keeps (the intro among them), by hash, and its log; with `compare`,
      // how far the intro handed in lies from the app's rasteriser's at that size.
      const start = async (viewport, worker, compare = false) => {
        const context = await browser.createBrowserContext();
        const page = watch(await context.newPage());
        await page.setViewport(viewport);
        // A browser that starts no worker, one whose worker never answers, one that cannot draw
        // a picture for a worker to read, or one that cannot hand it over.
        if (worker === "none") await page.evaluateOnNewDocument(() => { window.Worker = function () { throw new Error("no workers here"); }; });
        if (worker === "silent") await page.evaluateOnNewDocument(() => { window.Worker = function () { this.postMessage = this.terminate = () => {}; }; });
        if (worker === "undrawn") await page.evaluateOnNewDocument(() => { delete window.createImageBitmap; });
        if (worker === "untransferable") {
          await page.evaluateOnNewDocument(() => {
            const post = Worker.prototype.postMessage;
            Worker.prototype.postMessage = function (m, t) {
              if (t && t.length) throw new DOMException("nothing handed over here", "DataCloneError");
              return post.call(this, m, t);
            };
          });
        }
        // The first worker's answer held back until released; later workers (the app's own) as they are.
        if (worker === "held") {
          await page.evaluateOnNewDocument(() => {
            const Real = window.Worker;
            let made = 0;
            window.Worker = function (url) {
              if (made++ > 0) return new Real(url);
              const real = new Real(url);
              const held = (window.introHeld = []);
              let deliver = null;
              real.onmessage = (e) => (window.introReleased ? deliver(e) : held.push(e));
              window.releaseIntro = () => {
                window.introReleased = true;
                held.splice(0).forEach((e) => deliver(e));
              };
              Object.defineProperties(this, { onmessage: { set: (f) => { deliver = f; } }, onerror: { set: (f) => { real.onerror = f; } } });
              this.postMessage = (m, t) => real.postMessage(m, t);
              this.terminate = () => real.terminate();
            };
          });
        }
        await page.goto(`${server.url}?noads`);
        let waitedForIntro = null;
        if (worker === "held") {
          await waitFor(page, "the app up and the worker's intro made", () => window.Module && window.Module.calledRun && window.introHeld.length > 0);
          waitedForIntro = await page.evaluate(() => window.matchdialPage.firstFrameAt === null);
          await page.evaluate(() => window.releaseIntro());
        }
        await waitFor(page, "the pictures kept", (line) => window.matchdialPage.log.some((l) => new RegExp(line).test(l)), KEPT.source);
        const kept = await page.evaluate(async () => {
          const bytes = await (await (await caches.open("matchdial.pictures")).match("first-frame")).arrayBuffer();
          return Array.from(new Uint8Array(await crypto.subtle.digest("SHA-256", bytes)), (b) => b.toString(16).padStart(2, "0")).join("");
        });
        const apart = compare ? await page.evaluate(async () => {
          // Both as the app keeps them (ARGB8888 words), channel by channel, alpha aside.
          const handed = await window.matchdialBoot.introMade;
          const intro = window.matchdialBoot.intro;
          const ours = await new Promise((resolve) => {
            const w = new Worker("raster_worker.js");
            w.onmessage = (e) => resolve(e.data);
            w.postMessage({ ticket: 1, svg: new TextEncoder().encode(intro.svg), naturalW: intro.width, naturalH: intro.height, pw: handed.w, ph: handed.h });
          });
          const a = new Uint8Array(handed.pixels), b = new Uint8Array(ours.pixels);
          let sum = 0;
          for (let i = 0; i < a.length; i++) if ((i & 3) !== 3) sum += Math.abs(a[i] - b[i]);
          return { size: [handed.w, handed.h, ours.w, ours.h], mean: sum / (a.length * 0.75), opaque: [handed.opaque, ours.opaque] };
        }) : null;
        const log = await page.evaluate(() => window.matchdialPage.log);
        await context.close();
        return { kept, apart, made: log.includes("pictures: 1 made while the app downloaded"), late: log.includes("pictures: the worker's intro did not come in time"), waitedForIntro };
      };
      for (const viewport of [PHONE, { ...PHONE, width: 844, height: 390 }, { width: 1280, height: 800, deviceScaleFactor: 1 }]) {
        const shape = `${viewport.width}x${viewport.height}@${viewport.deviceScaleFactor}`;
        const drawn = await start(viewport, "real", true);
        const alone = await start(viewport, "none");
        assert.deepStrictEqual([drawn.made, alone.made], [true, false], `${shape}: the drawn intro taken, and none without a worker`);
        // The browser's drawing of the same artwork: its own antialiasing and gradients, but
        // the size, the layout of the pixels and the picture itself the app's.
        const [hw, hh, ow, oh] = drawn.apart.size;
        assert.deepStrictEqual([hw, hh, ...drawn.apart.opaque], [ow, oh, 1, 1], `${shape}: ${JSON.stringify(drawn.apart)}`);
        assert(drawn.apart.mean < 3, `${shape}: the browser's intro is not the app's picture: ${JSON.stringify(drawn.apart)}`);
      }
      // A browser that cannot draw it, or hand its drawing to a worker: the worker makes the very
      // pixels the app makes.
      const alone = await start(PHONE, "none");
      for (const way of ["undrawn", "untransferable"]) {
        const made = await start(PHONE, way);
        assert.deepStrictEqual([made.made, made.kept], [true, alone.kept], `${way}: the worker's intro differs from the app's`);
      }
      // A worker that answers only once the app is up: the app's first frame waits for its
      // picture rather than making its own.
      const held = await start(PHONE, "held");
      assert.deepStrictEqual([held.waitedForIntro, held.made, held.late], [true, true, false], "the app up before the worker's intro");
      // A worker that never answers holds the start back a little, not for good.
      const silent = await start(PHONE, "silent");
      assert.deepStrictEqual([silent.made, silent.late], [false, true]);
    }],
    ["after a rebuilt site is deployed the next launch runs it; a wasm cut short in a deploy is never kept", async () => {
      const copy = await siteCopy();
      try {
        const context = await browser.createBrowserContext();
        // `failing`: a launch whose failure to load is what the case expects (the page reports
        // it as soon as the compile fails, before the load event itself).
        const launch = async (failing = false) => {
          const { page } = await phonePage(context);
          if (failing) page.removeAllListeners("console");
          await page.goto(copy.server.url + "?noads");
          return page;
        };
        let page = await launch();
        await firstFrame(page);
        const first = await page.evaluate(() => window.matchdialPage.version);
        await offlineCopyOf(page, first);
        await page.close();

        const second = redeploy(copy.dir, "second");
        assert.notStrictEqual(second, first);
        page = await launch();
        await firstFrame(page);
        assert.strictEqual(await page.evaluate(() => window.matchdialPage.version), second, "the launch after the deploy ran the old build");
        await offlineCopyOf(page, second);
        await page.close();

        // A deploy caught half-copied: the new wasm cut short, served whole-looking (200).
        const third = redeploy(copy.dir, "third");
        const wasm = path.join(copy.dir, "matchdial.wasm");
        const good = fs.readFileSync(wasm);
        const goodHash = sha256(wasm);
        for (const f of WASM_FILES.slice(1)) fs.renameSync(path.join(copy.dir, f), path.join(copy.dir, f + ".aside"));
        fs.writeFileSync(wasm, good.subarray(0, Math.floor(good.length * 0.65)));
        page = await launch(true);
        await waitFor(page, "the retry", () => !document.getElementById("splash-retry").hidden);
        // The browser's own check for a new worker, as at any launch: it must not keep the cut file.
        const update = await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()).then(() => "installed", (e) => String(e)));
        await waitFor(page, "the new worker settled", async () => {
          const r = await navigator.serviceWorker.getRegistration();
          return !r.installing;
        });
        const kept = await offlineCopy(page);
        assert(!kept["matchdial-" + third], `the cut wasm was kept (${update}): ${JSON.stringify(kept)}`);
        // The good file back: the retry runs the new build, and the copy it keeps is whole.
        fs.writeFileSync(wasm, good);
        for (const f of WASM_FILES.slice(1)) fs.renameSync(path.join(copy.dir, f + ".aside"), path.join(copy.dir, f));
        await page.click("#splash-retry");
        await firstFrame(page);
        assert.strictEqual(await page.evaluate(() => window.matchdialPage.version), third);
        await offlineCopyOf(page, third);
        assert.strictEqual((await offlineCopy(page))["matchdial-" + third], goodHash);
        await page.close();

        // With the server gone the copy starts, at the site's address and at /index.html.
        copy.server.close();
        for (const address of ["", "index.html"]) {
          const { page: offline } = await phonePage(context);
          await offline.goto(copy.server.url + address + "?noads");
          await firstFrame(offline);
          assert.strictEqual(await offline.evaluate(() => window.matchdialPage.version), third);
          await offline.close();
        }
        await context.close();
      } finally {
        copy.server.close();
      }
    }],
  ]);
});
