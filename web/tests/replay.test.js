// The replay driver inside the browser gives the same JSON lines as the native
// `matchdial replay`, and its shots match the native ones within a small tolerance.
// Usage: node replay.test.js NATIVE_MATCHDIAL
"use strict";
const assert = require("assert");
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { ROOT, watch, waitFor, run, main } = require("./harness");

const native = process.argv[2];
const scripts = (process.env.MATCHDIAL_WEB_SCRIPTS || "tests/replay/tour.txt tests/replay/worked_example.txt").split(" ");
const languages = (process.env.MATCHDIAL_WEB_LANGS || "en es").split(" ");
// Shots are drawn by the same software renderer from the same library versions; what may
// differ is rounding in the compilers' floating point, at the edges of turned artwork.
const MAX_DIFFERING = 0.001;  // fraction of pixels off by more than 16 from all their neighbours
const MAX_MEAN = 0.5;         // mean absolute difference per channel, of 255

function nativeReplay(script, lang) {
  const shots = fs.mkdtempSync(path.join(os.tmpdir(), "matchdial-web-native-"));
  const out = execFileSync(native, ["replay", path.join(ROOT, script), "--lang", lang, "--shots", shots],
    { encoding: "utf8", maxBuffer: 1 << 28 });
  const pngs = {};
  for (const f of fs.readdirSync(shots).filter((f) => f.endsWith(".png") && !f.startsWith("card-")))
    pngs[f] = fs.readFileSync(path.join(shots, f)).toString("base64");
  fs.rmSync(shots, { recursive: true, force: true });
  return { lines: out.split("\n").filter((l) => l.length > 0), shots: pngs };
}

// A shared card is written under a name made from the clock: only whether there is one counts.
function comparable(line) {
  const j = JSON.parse(line);
  if (j.event === "share" && typeof j.image === "string") j.image = j.image ? "<card>" : "";
  return j;
}

async function pixelDifference(page, a, b) {
  return page.evaluate(async (a, b) => {
    async function pixels(b64) {
      const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }),
        { premultiplyAlpha: "none", colorSpaceConversion: "none" });
      const c = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = c.getContext("2d");
      g.drawImage(bitmap, 0, 0);
      return { w: bitmap.width, h: bitmap.height, d: g.getImageData(0, 0, bitmap.width, bitmap.height).data };
    }
    const p = await pixels(a), q = await pixels(b);
    if (p.w !== q.w || p.h !== q.h) return { size: [p.w, p.h, q.w, q.h] };
    let differing = 0, sum = 0;
    const box = [p.w, p.h, -1, -1];  // where the differing pixels lie, for the message
    const off = (a, i, j) => Math.max(Math.abs(a[i] - q.d[j]), Math.abs(a[i + 1] - q.d[j + 1]),
      Math.abs(a[i + 2] - q.d[j + 2]), Math.abs(a[i + 3] - q.d[j + 3]));
    for (let y = 0; y < p.h; y++) {
      for (let x = 0; x < p.w; x++) {
        const i = (y * p.w + x) * 4;
        for (let k = 0; k < 4; k++) sum += Math.abs(p.d[i + k] - q.d[i + k]);
        if (off(p.d, i, i) <= 16) continue;
        // Rotated artwork may land a rounding step away: a pixel counts only when nothing
        // next to it in the other picture is close either.
        let near = false;
        for (let dy = -1; dy <= 1 && !near; dy++)
          for (let dx = -1; dx <= 1 && !near; dx++) {
            const xx = x + dx, yy = y + dy;
            if (xx >= 0 && yy >= 0 && xx < p.w && yy < p.h && off(p.d, i, (yy * p.w + xx) * 4) <= 16) near = true;
          }
        if (near) continue;
        differing++;
        box[0] = Math.min(box[0], x); box[1] = Math.min(box[1], y); box[2] = Math.max(box[2], x); box[3] = Math.max(box[3], y);
      }
    }
    return { w: p.w, h: p.h, differing: differing / (p.w * p.h), mean: sum / p.d.length, box };
  }, a, b);
}

main(async (browser, server) => {
  const page = watch(await browser.newPage());
  await page.goto(server.url + "test/replay.html");
  await waitFor(page, "the replay driver to load", () => typeof window.matchdialReplay === "function");
  const cases = [];
  for (const script of scripts) {
    for (const lang of languages) {
      cases.push([`${script} (${lang}): the same JSON lines and shots as native`, async () => {
        const want = nativeReplay(script, lang);
        const got = await page.evaluate((s, l) => window.matchdialReplay(s, l), fs.readFileSync(path.join(ROOT, script), "utf8"), lang);
        assert.ok(want.lines.length > 10, "the native replay printed little");
        assert.strictEqual(got.lines.length, want.lines.length, `line counts differ; last browser line: ${got.lines[got.lines.length - 1]}`);
        for (let i = 0; i < want.lines.length; i++)
          assert.deepStrictEqual(comparable(got.lines[i]), comparable(want.lines[i]), `line ${i + 1} differs`);
        const names = Object.keys(want.shots).sort();
        assert.ok(names.length > 0, "the script takes no shots");
        assert.deepStrictEqual(Object.keys(got.shots).filter((n) => !n.startsWith("card-")).sort(), names);
        for (const name of names) {
          const d = await pixelDifference(page, got.shots[name], want.shots[name]);
          if (process.env.MATCHDIAL_WEB_VERBOSE) console.log(name, JSON.stringify(d));
          assert.ok(!d.size, `${name}: sizes differ ${d.size}`);
          assert.ok(d.w === 960 && d.h === 1704, `${name} is ${d.w}x${d.h}`);
          assert.ok(d.differing <= MAX_DIFFERING && d.mean <= MAX_MEAN,
            `${name}: ${(d.differing * 100).toFixed(3)}% of pixels differ (within ${d.box}), mean ${d.mean.toFixed(3)}`);
        }
      }]);
    }
  }
  cases.push(["the pictures made in the page's raster worker are those made on its own thread, byte for byte", async () => {
    // A phone 390 wide at pixel ratio 3, and the default window's scale.
    for (const scale of [1170 / 960, 540 / 960]) {
      const got = await page.evaluate((s) => window.matchdialWorkerPictures(s), scale);
      assert.match(got, /^same \d+$/, `at ${scale}: ${got}`);
      assert.ok(Number(got.split(" ")[1]) > 40, `at ${scale}: only ${got}`);
    }
  }]);
  return run(cases);
});
