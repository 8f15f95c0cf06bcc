// What a thumb meets on a phone (390 x 844, touch): the screen is the app's from edge to
// edge at every usual phone shape; the dials tick under it through the phone's vibration,
// one pulse a sector; a finger a little beside a small control still lands on it; the
// probe's cssBounds say where on the page a control is; and with a notch and rounded
// corners every control keeps out of what they hide while the backdrop still fills the screen.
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
// Phones with what their notch, camera or rounded corners hide (CSS px). A stage-shaped
// screen has no room to spare, so there the stage must shrink to keep its controls clear.
const NOTCHED = [
  { shape: SHAPES[0], insets: { top: 47, right: 0, bottom: 34, left: 0 } },
  { shape: { width: 360, height: 640, deviceScaleFactor: 3, hasTouch: true, isMobile: true }, insets: { top: 47, right: 0, bottom: 34, left: 0 } },
  { shape: { width: 360, height: 640, deviceScaleFactor: 3, hasTouch: true, isMobile: true }, insets: { top: 0, right: 24, bottom: 0, left: 24 } },
];
// Every control of the main screen.
const CONTROLS = ["menubut", "name1", "meses_mc", "dias_mc", "year_cover", "boton1", "boton2", "boton3"];
const NO_INSETS = { top: 0, right: 0, bottom: 0, left: 0 };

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
  const devtools = await page.createCDPSession();
  // The browser's own env(safe-area-inset-*), as a notched phone reports them.
  const notch = async (insets) => {
    await devtools.send("Emulation.setSafeAreaInsetsOverride", { insets });
    const want = [insets.top, insets.right, insets.bottom, insets.left];
    await phone.until(`the browser to give insets ${want}`, (w) => {
      const probe = document.createElement("div");
      probe.style.cssText = "position:fixed;padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)";
      document.body.appendChild(probe);
      const s = getComputedStyle(probe);
      const got = [s.paddingTop, s.paddingRight, s.paddingBottom, s.paddingLeft].map((v) => parseFloat(v) || 0);
      probe.remove();
      return got.every((v, i) => v === w[i]);
    }, want);
    await phone.nextFrame();
  };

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
    ...NOTCHED.map(({ shape, insets }) => [`at ${shape.width} x ${shape.height} with insets ${JSON.stringify(insets)} every control is in the safe area, the screen at most 3 % black, and a tap reaches the menu button`, async () => {
      await page.setViewport(shape);
      await phone.startApp(url);
      await notch(insets);
      const safe = [insets.left, insets.top, shape.width - insets.right, shape.height - insets.bottom];
      for (const name of CONTROLS) {
        const b = (await phone.probe(name)).cssBounds;
        const inside = b[0] >= safe[0] - 0.01 && b[1] >= safe[1] - 0.01 && b[2] <= safe[2] + 0.01 && b[3] <= safe[3] + 0.01;
        assert.ok(inside, `${name} at ${b.map((v) => v.toFixed(1))} reaches beyond the safe area ${safe}`);
      }
      const black = await blackShare(page);
      assert.ok(black <= MOST_BLACK, `${(black * 100).toFixed(1)} % of the screen is black`);
      const m = (await phone.probe("menubut")).cssBounds;
      await page.touchscreen.tap((m[0] + m[2]) / 2, (m[1] + m[3]) / 2);
      await phone.untilState("the menu", "(s) => s.label === 'mainmenu'");
      await notch(NO_INSETS);
    }]),
  ]);
});
