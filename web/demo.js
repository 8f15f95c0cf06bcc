// ./dev demo's browser pass: the site in Debian's chromium at three phone and tablet sizes,
// every screen visited by touch as a person would, one screenshot each into OUT/SIZE/.
// Usage: node web/demo.js OUT   (build/web must be built)
"use strict";
const fs = require("fs");
const path = require("path");
const { serve, launch, watch } = require("./tests/harness");
const { Phone, ROSA, TOMAS } = require("./tests/phone");

const SIZES = [
  { width: 390, height: 844, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
  { width: 412, height: 915, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
  { width: 820, height: 1180, deviceScaleFactor: 1, hasTouch: true, isMobile: true },
];

// From the main screen through the menu to its entry `n` (1-4), shot, and back to the menu.
async function menuEntry(phone, n, shot) {
  await phone.tap(`botonmenu${n}`);
  await phone.untilState(`menu entry ${n}`, "(s) => s.dondeestoy === 'seccionmenu'");
  await phone.nextFrame();
  await shot();
  await phone.back();
  await phone.untilState("the menu again", "(s) => s.dondeestoy === 'mainmenu' && s.label === 'mainmenu'");
}

async function visit(browser, url, size, out) {
  const page = watch(await browser.newPage());
  await page.setViewport(size);
  const phone = new Phone(page);
  const dir = path.join(out, `${size.width}x${size.height}`);
  fs.mkdirSync(dir, { recursive: true });
  let n = 0;
  const shot = (name) => async () => {
    await phone.nextFrame();
    await page.screenshot({ path: path.join(dir, `${String(++n).padStart(2, "0")}-${name}.png`) });
  };
  await phone.startApp(url);
  await shot("main")();
  await phone.tap("menubut");
  await phone.untilState("the menu", "(s) => s.dondeestoy === 'mainmenu' && s.label === 'mainmenu'");
  await shot("menu")();
  const entries = ["instructions", "score", "skins", "language"];
  for (let i = 0; i < entries.length; i++) await menuEntry(phone, i + 1, shot(`menu-${entries[i]}`));
  await phone.tap("gobackhome1");
  await phone.untilState("the main screen", "(s) => s.dondeestoy === 'inicio'");
  await phone.enterPerson(0, ROSA);
  await shot("main-person1")();
  await phone.tap("boton2");
  await phone.until("person 2's name field", () => window.matchdialProbe.element("name2").visible);
  await phone.enterPerson(1, TOMAS);
  await phone.untilState("the heart to be ready", "(s) => s.ready");
  await phone.tap("boton3");
  await phone.until("the score on the gauge", () => window.matchdialProbe.element("score").visible);
  await shot("reveal")();
  await phone.untilState("the results", "(s) => (s.label === 'results' || s.label === 'resultados') && s.dondeestoy === 'seccionscreens'");
  await shot("results")();
  await page.close();
}

async function demo() {
  const out = process.argv[2];
  if (!out) throw new Error("usage: node web/demo.js OUT");
  const server = await serve();
  const browser = await launch();
  try {
    for (const size of SIZES) await visit(browser, server.url + "?noads", size, out);
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`demo: browser screenshots written to ${out}`);
}

demo().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
