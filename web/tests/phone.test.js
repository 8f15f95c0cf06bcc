// Real use on a phone-sized browser (390 x 844 at pixel ratio 3, touch): the worked example
// played with touches and typed keys only, to the results showing 54; the pages swiped; the
// card shared through the Web Share API; a 3,000-letter paste selected and erased at once; a
// skin chosen and found again after a reload; the first frame's pictures taken from the last
// start; and
// the app started again with the server gone, from the service worker's copy.
"use strict";
const assert = require("assert");
const crypto = require("crypto");
const fs = require("fs");
const path = require("path");
const { watch, downloads, run, main } = require("./harness");
const { PHONE, TURNED, STAGE, Phone, ROSA, TOMAS } = require("./phone");

// The page records what it is asked to share instead of showing the system's sheet.
function observeSharing() {
  window.sharedWith = [];
  navigator.canShare = (data) => !!data;
  navigator.share = async (data) => {
    const files = await Promise.all((data.files || []).map(async (f) => {
      const bytes = await f.arrayBuffer();
      const digest = Array.from(new Uint8Array(await crypto.subtle.digest("SHA-256", bytes)), (b) => b.toString(16).padStart(2, "0")).join("");
      return { name: f.name, type: f.type, size: f.size, head: Array.from(new Uint8Array(bytes.slice(0, 8))), digest };
    }));
    window.sharedWith.push({ text: data.text, url: data.url, files });
  };
}

const PNG_SIGNATURE = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
const SHEET_COPIED = "The card is in your downloads and the message is copied: paste it where you like.";
const SHEET_SAVED = "The card is in your downloads.";

// Browsers without the system's share sheet, or refusing parts of it: what the user gets.
// `setUp` runs in the page; `outcome` is the app's log line for the share's outcome; `close`
// is how the user puts the page's note away: its OK, a tap beside it, or Back.
const SHARE_FALLBACKS = [
  { browser: "has no Web Share API (a desktop browser)", sheet: SHEET_COPIED, copied: true, outcome: "completed::download+copy::",
    close: "ok", setUp: () => { delete navigator.share; delete navigator.canShare; } },
  { browser: "refuses the share it offers (not allowed now)", sheet: SHEET_COPIED, copied: true, outcome: "completed::download+copy::",
    close: "beside", setUp: () => {
      navigator.canShare = () => true;
      navigator.share = () => Promise.reject(new DOMException("Permission denied", "NotAllowedError"));
    } },
  { browser: "has no Web Share API and refuses the clipboard", sheet: SHEET_SAVED, copied: false, outcome: "completed::download::",
    close: "back", setUp: () => {
      delete navigator.share;
      delete navigator.canShare;
      navigator.clipboard.writeText = () => Promise.reject(new DOMException("Write permission denied.", "NotAllowedError"));
    } },
  { browser: "still has its sheet open from a share before", sheet: null, copied: false,
    outcome: "failed::::An earlier share has not yet completed.",
    setUp: () => {
      navigator.canShare = () => true;
      navigator.share = () => Promise.reject(new DOMException("An earlier share has not yet completed.", "InvalidStateError"));
    } },
  { browser: "shows its sheet and the user cancels it", sheet: null, copied: false, outcome: "cancelled::::",
    setUp: () => {
      navigator.canShare = () => true;
      navigator.share = () => Promise.reject(new DOMException("Share canceled", "AbortError"));
    } },
];

// How much of the room beside a stage of `stage` CSS pixels centred in the page, and of the
// stage itself, a screenshot shows lit (not black).
async function letterboxed(page, stage) {
  const shot = await page.screenshot({ encoding: "base64" });
  return page.evaluate(async (shot, stage) => {
    const bitmap = await createImageBitmap(new Blob([Uint8Array.from(atob(shot), (c) => c.charCodeAt(0))], { type: "image/png" }));
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = c.getContext("2d");
    g.drawImage(bitmap, 0, 0);
    const perCss = bitmap.width / innerWidth;
    const bar = Math.floor(((innerWidth - stage.width) / 2) * perCss) - 2;
    const lit = (x0, x1) => {
      const d = g.getImageData(x0, 0, x1 - x0, bitmap.height).data;
      let n = 0;
      for (let i = 0; i < d.length; i += 4) if (Math.max(d[i], d[i + 1], d[i + 2]) > 8) n++;
      return n / (d.length / 4);
    };
    return { bar, left: lit(0, bar), right: lit(bitmap.width - bar, bitmap.width), stage: lit(bar + 4, bitmap.width - bar - 4) };
  }, shot, stage);
}


main(async (browser, server) => {
  const context = await browser.createBrowserContext();
  // The clipboard is read back to see what was copied.
  await context.overridePermissions(server.url, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
  const downloaded = await downloads(browser, context);
  const page = watch(await context.newPage());
  await page.setViewport(PHONE);
  await page.evaluateOnNewDocument(observeSharing);
  const phone = new Phone(page);
  const url = server.url + "?noads";
  let card = null;  // what the Web Share API was given

  // A tap on share, and the user's OK on the page's sheet when there is one.
  async function shareWithout(fallback) {
    await page.evaluate(() => {
      delete navigator.clipboard.writeText;  // the browser's own again, after a case that refused it
      return navigator.clipboard.writeText("before the share");
    });
    await page.evaluate(fallback.setUp);
    const logged = (await phone.log()).length;
    await phone.tap("botonshare");
    await phone.until(`the share's outcome "${fallback.outcome}"`,
      (n, o) => window.matchdialPage.log.slice(n).some((l) => l.endsWith(o)), logged, fallback.outcome);
    const sheet = await page.evaluate(() => ({ hidden: document.getElementById("sheet").hidden, text: document.getElementById("sheet-text").textContent }));
    const clipboard = await page.evaluate(() => navigator.clipboard.readText());
    assert.strictEqual(clipboard, fallback.copied ? card.text + card.url : "before the share", "the clipboard");
    if (!fallback.sheet) {
      assert.ok(sheet.hidden, `a sheet shows: ${sheet.text}`);
      return null;
    }
    assert.ok(!sheet.hidden, "the page's sheet is not shown");
    assert.strictEqual(sheet.text, fallback.sheet);
    const file = await downloaded.next(page, "the card's download");
    const bytes = fs.readFileSync(file);
    assert.match(path.basename(file), /^matchdial-card( \(\d+\))?\.png$/);
    assert.deepStrictEqual(Array.from(bytes.subarray(0, 8)), PNG_SIGNATURE);
    assert.strictEqual(crypto.createHash("sha256").update(bytes).digest("hex"), card.files[0].digest, "the download is not the card shared");
    // Closing the note is all that happens: the tap or Back never reaches the app beneath.
    const before = await phone.state();
    if (fallback.close === "ok") await phone.tapPageElement("#sheet-ok");
    if (fallback.close === "beside") {  // on the side area, which would turn the page
      const side = await phone.toPage(45, 944);
      await page.touchscreen.tap(side.x, side.y);
    }
    if (fallback.close === "back") await phone.back();
    await phone.until("the sheet to go", () => document.getElementById("sheet").hidden);
    await phone.nextFrame();
    assert.deepStrictEqual({ ...(await phone.state()), ticks: 0 }, { ...before, ticks: 0 }, `closing by ${fallback.close} reached the app`);
    return file;
  }

  return run([
    ["the canvas is drawn at the device pixel ratio", async () => {
      await phone.startApp(url);
      const size = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
      assert.deepStrictEqual(size, [PHONE.width * 3, PHONE.height * 3]);
    }],
    ["the audio device waits for the first touch, which the browser needs before it plays", async () => {
      await phone.nextFrame();
      await phone.nextFrame();
      const audio = () => !!(window.Module.SDL2 && window.Module.SDL2.audioContext);
      assert.strictEqual(await page.evaluate(audio), false, "audio opened before any touch");
      await phone.tap("name1");
      await phone.until("the audio device after the first touch", audio);
    }],
    ["the worked example by touch and keys reaches the results showing 54", async () => {
      await phone.playToResults(ROSA, TOMAS);
      const s = await phone.state();
      assert.strictEqual(s.score, 54);
    }],
    ["a swipe moves the results one page each way", async () => {
      const start = (await phone.state()).page;
      const swipe = async (from, to) => phone.stroke([{ x: from, y: 944 }, { x: (from + to) / 2, y: 944 }, { x: to, y: 944 }]);
      await swipe(800, 160);
      await phone.untilState("the next page", `(s) => s.page === ${start + 1}`);
      await swipe(160, 800);
      await phone.untilState("the page before", `(s) => s.page === ${start}`);
    }],
    ["share hands the system's sheet the card as a PNG, the message and the link", async () => {
      await phone.tap("botonshare");
      await phone.until("the share call", () => window.sharedWith.length === 1);
      const shared = await page.evaluate(() => window.sharedWith[0]);
      assert.match(shared.text, /^Love compatibility between Rosa & Tomas/);
      assert.strictEqual(shared.url, "https://matchdial.app/get");
      assert.strictEqual(shared.files.length, 1);
      assert.strictEqual(shared.files[0].type, "image/png");
      assert.deepStrictEqual(shared.files[0].head, PNG_SIGNATURE);
      card = shared;
    }],
    ...SHARE_FALLBACKS.map((fallback) => [`share on a browser that ${fallback.browser}`, () => shareWithout(fallback)]),
    ["turned on its side, the backdrop fills the room beside the stage, a tap lands on its control, and turned back all is as it was", async () => {
      const before = await phone.state();
      await phone.rotate(TURNED);
      const bars = await letterboxed(page, { width: (TURNED.height * STAGE.width) / STAGE.height, height: TURNED.height });
      assert.ok(bars.bar > 600, `room of ${bars.bar} pixels`);
      assert.ok(bars.left > 0.99 && bars.right > 0.99, `the room beside the stage is black: ${JSON.stringify(bars)}`);
      assert.ok(bars.stage > 0.9, `the stage is not drawn: ${JSON.stringify(bars)}`);
      assert.deepStrictEqual({ ...(await phone.state()), ticks: 0 }, { ...before, ticks: 0 }, "turning changed the app's state");
      // The share control, at the place the probe gives, turned.
      await shareWithout(SHARE_FALLBACKS[0]);
      await phone.rotate(PHONE);
      assert.deepStrictEqual({ ...(await phone.state()), ticks: 0 }, { ...before, ticks: 0 }, "turning back changed the app's state");
      const swipe = [{ x: 800, y: 944 }, { x: 480, y: 944 }, { x: 160, y: 944 }];
      await phone.stroke(swipe);
      await phone.untilState("the next page, upright again", `(s) => s.page === ${before.page + 1}`);
    }],
    ["Back through the history leaves the results for the main screen", async () => {
      await phone.back();
      await phone.untilState("the main screen again", "(s) => s.dondeestoy === 'inicio'");
    }],
    ["a name typed letter by letter, an Indic conjunct in it, reaches the app as typed, and Backspace takes what the field takes", async () => {
      const NAME = "\u092A\u094D\u0930\u093F\u092F\u093E";  // प्रिया: प्र is one character to the browser
      await phone.tap("name1");
      await phone.until("the page's text field to take the focus", () => document.activeElement && document.activeElement.id === "field");
      await page.evaluate(() => document.getElementById("field").select());
      await page.keyboard.press("Backspace");
      await page.keyboard.type(NAME);
      await phone.until(`the name to be ${NAME}`, (n) => window.matchdialProbe.element("name1").text === n, NAME);
      for (let i = 0; i < 3; i++) {
        await page.keyboard.press("Backspace");
        await phone.until("the name to follow the field", () => window.matchdialProbe.element("name1").text === document.getElementById("field").value);
      }
      assert.strictEqual(await page.evaluate(() => window.matchdialProbe.element("name1").text), NAME.slice(0, 3));
      await page.evaluate(() => document.getElementById("field").select());
      await page.keyboard.press("Backspace");
      await phone.until("the name to be empty", () => window.matchdialProbe.element("name1").text === "");
    }],
    ["3,000 pasted letters, all selected and erased with Backspace, leave the name field empty", async () => {
      await phone.tap("name1");
      await phone.until("the page's text field to take the focus", () => document.activeElement && document.activeElement.id === "field");
      await page.evaluate((text) => {
        const f = document.getElementById("field");
        f.value += text;
        f.dispatchEvent(new InputEvent("input", { inputType: "insertFromPaste", data: text }));
      }, "A".repeat(3000));
      await phone.until("the pasted letters in the name", () => window.matchdialProbe.element("name1").text.length >= 3000);
      await page.evaluate(() => document.getElementById("field").select());
      await page.keyboard.press("Backspace");
      await phone.until("the name and the field to be empty",
        () => window.matchdialProbe.element("name1").text === "" && document.getElementById("field").value === "");
      await page.keyboard.press("Enter");
      await phone.until("the text field to go away", () => document.getElementById("field").style.display === "none");
    }],
    ["a start takes the first frame's pictures from the last start, and a damaged copy is made anew", async () => {
      const logged = (line) => window.matchdialPage.log.some((l) => new RegExp(line).test(l));
      const KEPT = "^pictures: \\d+ bytes kept for the next start";
      const TAKEN = "^pictures: \\d+ from the last start$";
      await page.evaluate(() => caches.delete("matchdial.pictures"));
      await phone.startApp(url);
      await phone.until("the first start's pictures to be kept", logged, KEPT);
      assert.ok(!(await page.evaluate(logged, TAKEN)), "pictures taken from nowhere");
      await phone.startApp(url);
      await phone.until("the pictures taken from the last start", logged, TAKEN);
      assert.ok(!(await page.evaluate(logged, KEPT)), "pictures taken back were kept again");
      // The same build's copy, damaged in the browser's storage.
      await page.evaluate(() => caches.open("matchdial.pictures").then((c) => c.put("first-frame",
        new Response(new Uint8Array(4096).fill(0x5a), { headers: { "X-Version": window.matchdialBoot.version } }))));
      await phone.startApp(url);
      await phone.until("the pictures rasterised and kept anew", logged, KEPT);
      assert.ok(!(await page.evaluate(logged, TAKEN)), "a damaged picture was taken");
      await phone.startApp(url);
      await phone.until("the pictures kept anew taken", logged, TAKEN);
    }],
    ["a chosen skin is kept across a reload", async () => {
      const chosen = await phone.chooseSkin(3);
      await phone.startApp(url);
      assert.strictEqual((await phone.state()).skin, chosen);
    }],
    ["with the server gone the app starts from the offline copy", async () => {
      await phone.until("the service worker to control the page", () => navigator.serviceWorker && navigator.serviceWorker.controller !== null);
      server.close();
      // The page's own network only: puppeteer's setOfflineMode also asks it of the app's
      // raster worker, which this chromium refuses for a dedicated worker.
      const network = await page.target().createCDPSession();
      const offline = (on) => network.send("Network.emulateNetworkConditions", { offline: on, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
      await offline(true);
      await phone.startApp(url);
      await phone.typeName("name1", "ROSA VEGA");
      await offline(false);
    }],
  ]);
});
