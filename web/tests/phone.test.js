// Real use on a phone-sized browser (390 x 844 at pixel ratio 3, touch): the worked example
// played with touches and typed keys only, to the results showing 54; the pages swiped; the
// card shared through the Web Share API; a skin chosen and found again after a reload; and
// the app started again with the server gone, from the service worker's copy.
"use strict";
const assert = require("assert");
const { watch, waitFor, run, main } = require("./harness");

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const STAGE = { width: 960, height: 1704 };

// The page records what it is asked to share instead of showing the system's sheet.
function observeSharing() {
  window.sharedWith = [];
  navigator.canShare = (data) => !!data;
  navigator.share = async (data) => {
    const files = await Promise.all((data.files || []).map(async (f) => ({
      name: f.name, type: f.type, size: f.size, head: Array.from(new Uint8Array(await f.slice(0, 8).arrayBuffer())) })));
    window.sharedWith.push({ text: data.text, url: data.url, files });
  };
}

class Phone {
  constructor(page) {
    this.page = page;
  }
  probe(path) {
    return this.page.evaluate((p) => window.matchdialProbe.element(p), path);
  }
  state() {
    return this.page.evaluate(() => window.matchdialProbe.state());
  }
  until(what, fn, ...args) {
    return waitFor(this.page, what, fn, ...args);
  }
  untilState(what, test) {
    return this.until(what, new Function("return (" + test + ")(window.matchdialProbe.state())"));
  }
  // Stage coordinates to the page's, through the same letterbox the app draws with.
  async toPage(x, y) {
    const box = await this.page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    const scale = Math.min(box.width / STAGE.width, box.height / STAGE.height);
    return {
      x: box.left + (box.width - STAGE.width * scale) / 2 + x * scale,
      y: box.top + (box.height - STAGE.height * scale) / 2 + y * scale,
    };
  }
  async centre(path) {
    const e = await this.probe(path);
    assert.ok(e.exists && e.visible, `${path} is not on the screen`);
    return { x: e.x, y: e.y, e };
  }
  async tap(path) {
    const c = await this.centre(path);
    const p = await this.toPage(c.x, c.y);
    await this.page.touchscreen.tap(p.x, p.y);
  }
  // The browser has drawn a frame since: the app has read the input before it.
  nextFrame() {
    return this.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  }
  // One finger along stage points, a frame apart as a finger moves (a browser merges the
  // moves within one frame into one).
  async stroke(points) {
    const first = await this.toPage(points[0].x, points[0].y);
    await this.page.touchscreen.touchStart(first.x, first.y);
    await this.nextFrame();
    for (const s of points.slice(1)) {
      const p = await this.toPage(s.x, s.y);
      await this.page.touchscreen.touchMove(p.x, p.y);
      await this.nextFrame();
    }
    await this.page.touchscreen.touchEnd();
    await this.nextFrame();
  }
  // A finger around the dial's centre by `degrees` (positive clockwise), as a thumb turns it.
  async turn(path, degrees) {
    const { x, y, e } = await this.centre(path);
    const r = 0.75 * Math.min(e.bounds[2] - e.bounds[0], e.bounds[3] - e.bounds[1]) / 2;
    const steps = Math.max(1, Math.round(Math.abs(degrees) / 10));
    const points = [];
    for (let i = 0; i <= steps; i++) {
      const a = ((degrees * i) / steps - 90) * Math.PI / 180;
      points.push({ x: x + r * Math.cos(a), y: y + r * Math.sin(a) });
    }
    await this.stroke(points);
  }
  // Strokes on the year drum until it shows `year`: the finger stays on the screen, so a
  // long way takes several strokes, as it would on a phone. Down counts back.
  async dragYearTo(path, p, year) {
    for (let strokes = 0; strokes < 40; strokes++) {
      const now = (await this.state()).people[p].year;
      if (now === year) return;
      const years = Math.max(-3, Math.min(3, (now === null ? 2000 : now) - year));
      const { x, y } = await this.centre(path);
      const points = [{ x, y }];
      for (let i = 1; i <= Math.abs(years); i++) points.push({ x, y: y + Math.sign(years) * 60 * i });
      await this.stroke(points);
    }
    assert.fail(`the drum did not reach ${year}`);
  }
  async typeName(field, name) {
    await this.tap(field);
    await this.until("the page's text field to take the focus", () => document.activeElement && document.activeElement.id === "field");
    await this.page.keyboard.type(name);
    await this.until(`${field} to show ${name}`, (f, n) => window.matchdialProbe.element(f).text === n, field, name);
    await this.page.keyboard.press("Enter");
    await this.until("the text field to go away", () => document.getElementById("field").style.display === "none");
  }
  async enterPerson(p, who) {
    const n = p + 1;
    const sfx = p === 0 ? "" : "2";
    await this.typeName(`name${n}`, who.name);
    await this.turn(`meses_mc${sfx}`, who.monthTurn);
    await this.untilState(`person ${n}'s month`, `(s) => s.people[${p}].month === ${who.month}`);
    await this.turn(`dias_mc${sfx}`, who.dayTurn);
    await this.untilState(`person ${n}'s day`, `(s) => s.people[${p}].day === ${who.day}`);
    await this.dragYearTo(who.drum, p, who.year);
  }
  async startApp(url) {
    await this.page.goto(url);
    await this.until("the first frame", () => window.matchdialPage && window.matchdialPage.firstFrameAt !== null);
    await this.until("the main screen", () => {
      const e = window.matchdialProbe.element("name1");
      return e.exists && e.visible && window.matchdialProbe.state().dondeestoy === "inicio";
    });
  }
}

const ROSA = { name: "ROSA VEGA", month: 3, day: 7, year: 1990, monthTurn: -60, dayTurn: -69.68, drum: "yeartarget" };
const TOMAS = { name: "TOMAS LUNA", month: 11, day: 25, year: 1988, monthTurn: 60, dayTurn: 81.29, drum: "year_cover2.yeartarget" };

main(async (browser, server) => {
  const context = await browser.createBrowserContext();
  const page = watch(await context.newPage());
  await page.setViewport(PHONE);
  await page.evaluateOnNewDocument(observeSharing);
  const phone = new Phone(page);
  const url = server.url + "?noads";

  return run([
    ["the canvas is drawn at the device pixel ratio", async () => {
      await phone.startApp(url);
      const size = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
      assert.deepStrictEqual(size, [PHONE.width * 3, PHONE.height * 3]);
    }],
    ["the worked example by touch and keys reaches the results showing 54", async () => {
      await phone.enterPerson(0, ROSA);
      await phone.tap("boton2");
      await phone.until("person 2's name field", () => window.matchdialProbe.element("name2").visible);
      await phone.enterPerson(1, TOMAS);
      await phone.untilState("the heart to be ready", "(s) => s.ready");
      await phone.tap("boton3");
      await phone.untilState("the results", "(s) => s.label === 'results' && s.dondeestoy === 'seccionscreens'");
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
      assert.deepStrictEqual(shared.files[0].head, [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    }],
    ["Back through the history leaves the results for the main screen", async () => {
      await page.goBack();
      await phone.untilState("the main screen again", "(s) => s.dondeestoy === 'inicio'");
      await phone.until("the app's history entry again", () => history.state && history.state.matchdial === "app");
    }],
    ["a chosen skin is kept across a reload", async () => {
      await phone.tap("menubut");
      await phone.untilState("the menu", "(s) => s.dondeestoy === 'mainmenu' && s.label === 'mainmenu'");
      await phone.tap("botonmenu3");
      await phone.until("the skins", () => window.matchdialProbe.element("color3").visible);
      await phone.tap("color3");
      await phone.untilState("the skin to change", "(s) => s.skin !== null");
      const chosen = (await phone.state()).skin;
      await phone.startApp(url);
      assert.strictEqual((await phone.state()).skin, chosen);
    }],
    ["with the server gone the app starts from the offline copy", async () => {
      await phone.until("the service worker to control the page", () => navigator.serviceWorker && navigator.serviceWorker.controller !== null);
      server.close();
      await page.setOfflineMode(true);
      await phone.startApp(url);
      await phone.typeName("name1", "ROSA VEGA");
      await page.setOfflineMode(false);
    }],
  ]);
});
