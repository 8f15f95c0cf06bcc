// What a thumb meets on a phone (390 x 844, touch): the screen is the app's from edge to
// edge at every usual phone shape; the dials tick under it through the phone's vibration,
// one pulse a sector; a finger a little beside a small control still lands on it; and the
// probe's cssBounds say where on the page a control is.
"use strict";
const assert = require("assert");
const { watch, run, main } = require("./harness");
const { PHONE, Phone } = require("./phone");

// Phones of other shapes than the stage's, upright.
const SHAPES = [
  { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  { width: 412, height: 915, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true },
  { width: 360, height: 800, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
];
const MOST_BLACK = 0.03;

// The share of a screenshot's pixels that are black (no channel above 8).
async function blackShare(page) {
  const shot = await page.screenshot({ encoding: "base64" });
  return page.evaluate(async (shot) => {
    const bitmap = await createImageBitmap(new Blob([Uint8Array.from(atob(shot), (c) => c.charCodeAt(0))], { type: "image/png" }));
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = c.getContext("2d");
    g.drawImage(bitmap, 0, 0);
    const d = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let black = 0;
    for (let i = 0; i < d.length; i += 4) if (Math.max(d[i], d[i + 1], d[i + 2]) <= 8) black++;
    return black / (d.length / 4);
  }, shot);
}

// The page records each vibration asked of the phone.
function observeVibration() {
  window.vibrations = [];
  navigator.vibrate = (pattern) => {
    window.vibrations.push(pattern);
    return true;
  };
}

main(async (browser, server) => {
  const context = await browser.createBrowserContext();
  const page = watch(await context.newPage());
  await page.setViewport(PHONE);
  await page.evaluateOnNewDocument(observeVibration);
  const phone = new Phone(page);
  const url = server.url + "?noads";
  const vibrations = () => page.evaluate(() => window.vibrations.slice());

  return run([
    ...SHAPES.map((shape) => [`at ${shape.width} x ${shape.height} the main screen is at most 3 % black`, async () => {
      await page.setViewport(shape);
      await phone.startApp(url);
      await phone.nextFrame();
      const black = await blackShare(page);
      assert.ok(black <= MOST_BLACK, `${(black * 100).toFixed(1)} % of the screen is black`);
    }]),
    ["the probe's cssBounds are the control's box on the page", async () => {
      await page.setViewport(PHONE);
      await phone.startApp(url);
      for (const name of ["menubut", "name1", "boton3"]) {
        const e = await phone.probe(name);
        const corner = await phone.toPage(e.bounds[0], e.bounds[1]);
        const far = await phone.toPage(e.bounds[2], e.bounds[3]);
        const want = [corner.x, corner.y, far.x, far.y];
        e.cssBounds.forEach((v, i) => assert.ok(Math.abs(v - want[i]) < 0.01, `${name}: ${e.cssBounds} against ${want}`));
      }
    }],
    ["a month dial turned by touch vibrates once for each sector it passes into", async () => {
      await page.evaluate(() => { window.vibrations.length = 0; });
      // From January, anticlockwise: into February at -20 degrees, then every 30.
      await phone.turn("meses_mc", -150);
      await phone.untilState("June", "(s) => s.people[0].month === 6");
      assert.deepStrictEqual(await vibrations(), [8, 8, 8, 8, 8]);
      await phone.turn("meses_mc", 60);
      await phone.untilState("April", "(s) => s.people[0].month === 4");
      assert.deepStrictEqual(await vibrations(), [8, 8, 8, 8, 8, 8, 8]);
    }],
    ["the year drum vibrates once for each year it steps", async () => {
      const before = (await phone.state()).people[0].year ?? 2000;
      await page.evaluate(() => { window.vibrations.length = 0; });
      await phone.dragYearTo("yeartarget", 0, before - 3);
      assert.deepStrictEqual(await vibrations(), [8, 8, 8]);
    }],
    ["a finger 6 CSS px beside the menu button opens the menu", async () => {
      const m = (await phone.probe("menubut")).cssBounds;
      await page.touchscreen.tap(m[0] - 6, (m[1] + m[3]) / 2);
      await phone.untilState("the menu", "(s) => s.dondeestoy === 'mainmenu' && s.label === 'mainmenu'");
      const back = (await phone.probe("gobackhome1")).cssBounds;
      await page.touchscreen.tap((back[0] + back[2]) / 2, back[3] + 6);
      await phone.untilState("the main screen again", "(s) => s.dondeestoy === 'inicio'");
    }],
  ]);
});
