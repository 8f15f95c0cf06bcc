// Names in scripts the embedded faces lack, on a phone: after the first frame, and only then,
// the page fetches the pieces of the fallback faces that hold the name's characters, and the
// name plate draws the letters instead of boxes; the offline copy keeps what was fetched, so it
// draws with no network too; and a Latin name fetches no fallback file at all.
"use strict";
const assert = require("assert");
const fs = require("fs");
const path = require("path");
const { SITE, siteCopy, watch, within, waitFor, run, main } = require("./harness");
const { PHONE, Phone } = require("./phone");

const MANIFEST = JSON.parse(fs.readFileSync(path.join(SITE, "fallback/manifest.json"), "utf8"));
// A character no face has: as many of it as the name has characters draws the boxes the name
// would show with no face for it.
const NO_FACE = "\u{10FFFD}";
const boxesFor = (name) => Array.from(name, (ch) => (ch === " " ? " " : NO_FACE)).join("");

const NAMES = [
  { script: "Chinese", name: "王小明" },
  { script: "Arabic", name: "فاطمة" },
  { script: "Korean", name: "김민지" },
];

// The name plate's band of the screen, as PNG bytes.
async function nameBand(phone) {
  const e = await phone.probe("name1");
  const a = await phone.toPage(e.x - 400, e.y - 45);
  const b = await phone.toPage(e.x + 400, e.y + 45);
  await phone.nextFrame();
  // A frame held back for its texts or a picture still leaves the last one on the canvas.
  await phone.until("the app's frame to be drawn", () => !window.matchdialProbe.held());
  return phone.page.screenshot({ clip: { x: a.x, y: a.y, width: b.x - a.x, height: b.y - a.y }, encoding: "binary" });
}

// The files of the fallback faces and the whole faces, as the page asked for them; a piece is
// any of them but the fallback faces' list.
const isFaceFile = (url) => /^\/(fallback|fonts)\//.test(new URL(url).pathname);
const isPiece = (url) => isFaceFile(url) && !url.includes("manifest.json");

// A phone page whose face files are seen, and held until `release()` when `hold` is set.
async function phonePage(context, { hold = false, bypass = true } = {}) {
  const page = watch(await context.newPage());
  await page.setViewport(PHONE);
  const asked = [];
  let release;
  const held = new Promise((r) => { release = r; });
  let sawPiece;
  const firstPiece = new Promise((r) => { sawPiece = r; });
  if (bypass) {
    await page.setBypassServiceWorker(true);
    await page.setRequestInterception(true);
    page.on("request", (r) => {
      if (!isFaceFile(r.url())) return r.continue();
      asked.push(new URL(r.url()).pathname);
      if (isPiece(r.url())) sawPiece();
      return hold && isPiece(r.url()) ? held.then(() => r.continue()) : r.continue();
    });
  }
  return { page, phone: new Phone(page), asked, release, firstPiece };
}

// When the page began to fetch each face file (and faces.js, which fetches them), against its
// first frame, both on the page's clock.
function fetchesAgainstFirstFrame(page) {
  return page.evaluate(() => ({
    firstFrame: window.matchdialPage.firstFrameAt,
    starts: performance.getEntriesByType("resource").filter((e) => /\/(fallback|fonts)\/|\/faces\.js$/.test(new URL(e.name).pathname)).map((e) => e.startTime),
  }));
}

function piecesIn(page) {
  return waitFor(page, "the fallback faces", () => window.matchdialPage.log.some((l) => l.startsWith("fonts: fallback faces in:")));
}

const pieceBytes = (pathname) => {
  const file = decodeURIComponent(pathname.replace(/^\/fallback\//, ""));
  for (const pieces of Object.values(MANIFEST.faces)) for (const p of pieces) if (p[0] === file) return p[2];
  throw new Error(`${file} is not in the manifest`);
};

main(async (browser, server) => {
  return run([
    ["a Latin name fetches no fallback file", async () => {
      const context = await browser.createBrowserContext();
      const { page, phone, asked } = await phonePage(context);
      await phone.startApp(server.url + "?noads");
      await phone.typeName("name1", "ROSA VEGA");
      await phone.nextFrame();
      assert.deepStrictEqual(asked, []);
      await page.close();
      await context.close();
    }],
    ["a Chinese or an Arabic name fetches, after the first frame, the few pieces that hold it, and is drawn with them", async () => {
      for (const { script, name } of NAMES) {
        const context = await browser.createBrowserContext();
        const { page, phone } = await phonePage(context);
        await phone.startApp(server.url + "?noads");
        await phone.typeName("name1", boxesFor(name));
        const boxes = await nameBand(phone);
        await page.close();

        const seen = await phonePage(context, { hold: true });
        await seen.phone.startApp(server.url + "?noads");
        await seen.phone.typeName("name1", name);
        await within(seen.page, `a piece asked for the ${script} name`, seen.firstPiece);
        const before = await nameBand(seen.phone);
        // Arabic keeps its letters unspaced, so its boxes stand closer than those of the stand-in.
        if (script === "Chinese") assert(before.equals(boxes), "the name drew something else than boxes before its faces came");
        seen.release();
        await piecesIn(seen.page);
        if (seen.asked.some((p) => p.startsWith("/fonts/")))
          await waitFor(seen.page, "the whole faces", () => window.matchdialPage.log.some((l) => l.startsWith("fonts: the whole faces are in")));
        const after = await nameBand(seen.phone);
        assert(!after.equals(boxes) && !after.equals(before), `the ${script} name still draws as boxes`);

        const { firstFrame, starts } = await fetchesAgainstFirstFrame(seen.page);
        assert(starts.length > 0 && starts.every((t) => t >= firstFrame), `a face file was fetched before the first frame: ${starts} < ${firstFrame}`);
        const pieces = seen.asked.filter((p) => p.startsWith("/fallback/") && !p.endsWith("manifest.json"));
        const bytes = pieces.reduce((sum, p) => sum + pieceBytes(p), 0);
        console.log(`${script}: ${pieces.length} pieces, ${bytes} bytes: ${pieces.join(" ")}`);
        assert(bytes < 1e6, `the ${script} name fetched ${bytes} bytes of fallback faces`);
        if (script === "Chinese") assert(!seen.asked.some((p) => p.startsWith("/fonts/")), "the whole faces, which have no ideographs, were fetched");
        await context.close();
      }
    }],
    ["a name the app draws that the page did not see typed brings its pieces too", async () => {
      const context = await browser.createBrowserContext();
      const { page, phone, asked } = await phonePage(context);
      await phone.startApp(server.url + "?noads");
      await phone.tap("name1");
      await phone.until("the page's text field to take the focus", () => document.activeElement && document.activeElement.id === "field");
      // Straight to the app, as a name it had kept would be drawn.
      await page.evaluate((name) => Module.ccall("md_text_edit", null, ["number", "string", "number"], [0, name, 0]), NAMES[0].name);
      await piecesIn(page);
      assert(asked.some((p) => p.includes("CJK")), `asked for: ${asked}`);
      await context.close();
    }],
    ["the pieces fetched are kept in the offline copy and draw the name with no network; a piece cut short is never kept", async () => {
      const copy = await siteCopy();
      try {
        const context = await browser.createBrowserContext();
        const { page: boxPage, phone: boxPhone } = await phonePage(context);
        await boxPhone.startApp(copy.server.url + "?noads");
        await boxPhone.typeName("name1", boxesFor(NAMES[0].name));
        const boxes = await nameBand(boxPhone);
        await boxPage.close();

        const { page, phone } = await phonePage(context, { bypass: false });
        await phone.startApp(copy.server.url + "?noads");
        await waitFor(page, "the offline copy in charge", () => !!navigator.serviceWorker.controller);
        // The first ideograph's piece of the body face, cut short in every copy the server has:
        // refused, and never kept.
        const piece = "fallback/NotoSansCJK-Regular.ttc/7300.otf";
        const copies = ["", ".br", ".gz"].map((x) => [path.join(copy.dir, piece + x), fs.readFileSync(path.join(copy.dir, piece + x))]);
        for (const [file, bytes] of copies) fs.writeFileSync(file, bytes.subarray(0, bytes.length >> 1));
        const kept = () => page.evaluate(async (p) => !!(await (await caches.open("matchdial-" + window.matchdialPage.version)).match(p)), piece);
        await phone.typeName("name1", NAMES[0].name);
        await waitFor(page, "the refusal", () => window.matchdialPage.log.some((l) => l.startsWith("fonts: the fallback faces could not be fetched")));
        assert(!(await kept()), "the piece cut short was kept");
        // Whole again: the name typed anew brings it, and it is kept.
        for (const [file, bytes] of copies) fs.writeFileSync(file, bytes);
        await phone.typeName("name1", NAMES[0].name);
        await waitFor(page, "the whole piece", (p) => window.matchdialPage.log.some((l) => l.startsWith("fonts: fallback faces in:") && l.includes(p)),
          piece.replace("fallback/", ""));
        assert(await kept(), "the whole piece was not kept");
        await page.close();

        copy.server.close();
        const offline = await phonePage(context, { bypass: false });
        await offline.phone.startApp(copy.server.url + "?noads");
        await offline.phone.typeName("name1", NAMES[0].name);
        await piecesIn(offline.page);
        assert(!(await nameBand(offline.phone)).equals(boxes), "offline, the name draws as boxes");
        await context.close();
      } finally {
        copy.server.close();
      }
    }],
  ]);
});
