// What a browser may refuse or hold that the app did not put there, on a phone-sized page:
// storage refused altogether, storage that may be read but not written, stored values the
// app never wrote; and a page that fails (an exception, a trap, a wasm that will not load)
// fails the test's waits at once with the page's own error, not after their long timeout.
"use strict";
const assert = require("assert");
const { watch, waitFor, run, main } = require("./harness");
const { PHONE, Phone, ROSA, TOMAS } = require("./phone");

const STORE_KEY = "matchdial///matchdial/";  // the app's store "matchdial" at "/"
const STORE_LINE = "settings store:";

// Two people whose years are near the drum's start, so entering them takes few strokes.
const ANA = { ...ROSA, name: "ANA SOL", year: 2001 };
const LUIS = { ...TOMAS, name: "LUIS PAZ", year: 1999 };

// Run in the page before the app: every touch of localStorage throws, as with storage
// blocked for the site.
function refuseStorage() {
  Object.defineProperty(window, "localStorage", {
    get() { throw new DOMException("The operation is insecure.", "SecurityError"); },
  });
}

// Run in the page before the app: what is stored can be read, nothing more can be kept.
function fullStorage(key) {
  window.localStorage.setItem(key + "coverskin", "blue");
  Storage.prototype.setItem = function () {
    throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
  };
}

// Run in the page before the app: `values` stored under the store's keys.
function store(key, values) {
  for (const [k, v] of Object.entries(values)) window.localStorage.setItem(key + k, v);
}

// Run in the page before the app: no Web Share API and a clipboard that refuses.
function noShareNoClipboard() {
  delete Navigator.prototype.share;
  delete Navigator.prototype.canShare;
  if (navigator.clipboard) navigator.clipboard.writeText = () => Promise.reject(new DOMException("Write permission denied.", "NotAllowedError"));
}

// Stored values the app never wrote, and what the app must make of them.
const GARBAGE = [
  { stored: "longer than any setting (in bytes, not characters), and a NUL after a true", lang: "en",
    values: { coverskin: "ñ".repeat(513), spanish: "true\u0000garbage" }, skin: "red", spanish: false },
  { stored: "the longest a setting may be, and a lone surrogate after a true", lang: "es",
    values: { coverskin: "ñ".repeat(512), spanish: "true\uD800" }, skin: "ñ".repeat(512), spanish: true },
];

// Faults of the page, each planted after the first frame or before the page loads.
const PAGE_FAULTS = [
  { fault: "an uncaught exception", error: /the page failed: .*planted by the test/,
    plant: (page) => page.evaluate(() => setTimeout(() => { throw new Error("planted by the test"); })) },
  { fault: "a trap in the wasm (a free past the end of memory)", error: /the page failed: .*memory access out of bounds/,
    plant: (page) => page.evaluate(() => setTimeout(() => Module._free(0x7ffffff0))) },
  { fault: "a wasm that does not load", error: /the app could not load: CompileError/, beforeLoad: true,
    plant: async (page) => {
      await page.setBypassServiceWorker(true);  // the page's own requests, not the offline copy
      await page.setRequestInterception(true);
      page.on("request", (r) => new URL(r.url()).pathname.endsWith(".wasm")
        ? r.respond({ status: 200, contentType: "application/wasm", body: "not wasm" }) : r.continue());
    } },
];

// A page of its own for each case, all in one context so the app's files and compiled
// wasm are fetched once; `beforeApp` run in the page before the app.
async function phoneIn(context, beforeApp, ...args) {
  const page = watch(await context.newPage());
  await page.setViewport(PHONE);
  for (const f of beforeApp) await page.evaluateOnNewDocument(f, ...args);
  return { page, phone: new Phone(page) };
}

async function storeLines(phone) {
  return (await phone.log()).filter((l) => l.includes(STORE_LINE));
}

main(async (browser, server) => {
  const url = (lang) => `${server.url}?noads&lang=${lang}`;
  const context = await browser.createBrowserContext();
  const refused = await phoneIn(context, [refuseStorage, noShareNoClipboard]);

  return run([
    ["with storage refused the app starts with the device's defaults and says so once", async () => {
      const { phone } = refused;
      await phone.startApp(url("es"));
      const s = await phone.state();
      assert.strictEqual(s.skin, "red");
      assert.strictEqual(s.spanish, true);
      assert.strictEqual((await storeLines(phone)).length, 1, (await phone.log()).join("\n"));
    }],
    ["with storage refused a skin still changes, and the app plays on to a share", async () => {
      const { page, phone } = refused;
      const skin = await phone.chooseSkin(2);
      assert.notStrictEqual(skin, "red");
      await phone.back();
      await phone.untilState("the menu", "(s) => s.dondeestoy === 'mainmenu' && s.label === 'mainmenu'");
      await phone.back();
      await phone.untilState("the main screen", "(s) => s.dondeestoy === 'inicio' && s.label === 'first'");
      assert.strictEqual((await phone.probe("backgroundcover")).look, skin, "the cover is not in the chosen skin");
      await phone.playToResults(ANA, LUIS);
      // No Web Share API, no clipboard: the card is downloaded and the sheet says so, in Spanish.
      await phone.tap("botonshare2");  // the Spanish copy's
      await phone.until("the page's sheet", () => !document.getElementById("sheet").hidden);
      assert.strictEqual(await page.$eval("#sheet-text", (e) => e.textContent), "La tarjeta está en tus descargas.");
      assert.strictEqual((await storeLines(phone)).length, 1, "the fault is logged more than once");
      assert.strictEqual((await phone.state()).skin, skin);
    }],
    ["with storage full what was kept is read, a change holds for the visit, and it says so once", async () => {
      await refused.page.close();
      const { page, phone } = await phoneIn(context, [fullStorage], STORE_KEY);
      await phone.startApp(url("en"));
      assert.strictEqual((await phone.state()).skin, "blue", "the stored skin is not read");
      const skin = await phone.chooseSkin(4);
      assert.notStrictEqual(skin, "blue");
      assert.strictEqual(await page.evaluate((k) => localStorage.getItem(k + "coverskin"), STORE_KEY), "blue");
      assert.strictEqual((await storeLines(phone)).length, 1, (await phone.log()).join("\n"));
      await page.close();
    }],
    ...GARBAGE.map((g) => [`a stored value ${g.stored} reads as the app would read it`, async () => {
      const { page, phone } = await phoneIn(context, [store], STORE_KEY, g.values);
      await phone.startApp(url(g.lang));
      const s = await phone.state();
      assert.strictEqual(s.skin, g.skin);
      assert.strictEqual(s.spanish, g.spanish);
      assert.deepStrictEqual(await storeLines(phone), []);
      assert.strictEqual((await phone.probe("backgroundcover")).look, "red");
      await page.close();
    }]),
    // The address's tag is cut to its language part, as the browser's own is.
    ...[["es-MX", true], ["ES", true], ["es_ES", true], ["fr-CA", false]].map(([lang, spanish]) => [`?lang=${lang} starts the app in ${spanish ? "Spanish" : "English"}`, async () => {
      const { page, phone } = await phoneIn(context, []);
      await phone.startApp(url(lang));
      assert.strictEqual((await phone.state()).spanish, spanish);
      await page.close();
    }]),
    ...PAGE_FAULTS.map((f) => [`${f.fault} fails a wait at once with the page's error`, async () => {
      const { page, phone } = await phoneIn(context, []);
      try {
        if (f.beforeLoad) {
          await f.plant(page);
          await page.goto(url("en"));
        } else {
          await page.goto(url("en"));
          await phone.until("the first frame", () => window.matchdialPage && window.matchdialPage.firstFrameAt !== null);
          await f.plant(page);
        }
        await assert.rejects(waitFor(page, "what never comes", () => false), f.error);
      } finally {
        await page.close();
      }
    }]),
  ]);
});
