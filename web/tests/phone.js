// A phone-sized browser page driven as a person drives the app: taps, finger strokes and
// typed keys at the controls the app's read-only probe places, and waits on the app's state.
"use strict";
const assert = require("assert");
const { waitFor } = require("./harness");

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
// The same phone turned on its side.
const TURNED = { width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true, isLandscape: true };
const STAGE = { width: 960, height: 1704 };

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
    await this.until(`${path} on the screen`, (p) => { const e = window.matchdialProbe.element(p); return e.exists && e.visible; }, path);
    const e = await this.probe(path);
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
  // Both people entered by touch and keys, then the heart, to the results.
  async playToResults(first, second) {
    await this.enterPerson(0, first);
    await this.tap("boton2");
    await this.until("person 2's name field", () => window.matchdialProbe.element("name2").visible);
    await this.enterPerson(1, second);
    await this.untilState("the heart to be ready", "(s) => s.ready");
    await this.tap("boton3");
    await this.untilState("the results", "(s) => (s.label === 'results' || s.label === 'resultados') && s.dondeestoy === 'seccionscreens'");
  }
  // From the main screen through the menu to the skins, and the `n`th (1-6) chosen.
  async chooseSkin(n) {
    const { skin: before, spanish } = await this.state();
    const swatch = `color${n}${spanish ? "b" : ""}`;  // the Spanish copy's swatches
    await this.tap("menubut");
    await this.untilState("the menu", "(s) => s.dondeestoy === 'mainmenu' && s.label === 'mainmenu'");
    await this.tap("botonmenu3");
    await this.until("the skins", (name) => window.matchdialProbe.element(name).visible, swatch);
    await this.tap(swatch);
    await this.untilState("the skin to change", `(s) => s.skin !== ${JSON.stringify(before)}`);
    return (await this.state()).skin;
  }
  // The browser's Back (Android's back gesture), and the page's history entry for the next.
  async back() {
    await this.page.goBack();
    await this.until("the app's history entry again", () => history.state && history.state.matchdial === "app");
  }
  // Turns the phone to `viewport` and waits until the canvas has its new size at the pixel
  // ratio and the app has drawn on it.
  async rotate(viewport) {
    await this.page.setViewport(viewport);
    const w = viewport.width * viewport.deviceScaleFactor, h = viewport.height * viewport.deviceScaleFactor;
    await this.until(`the canvas at ${w}x${h}`, (w, h) => {
      const c = document.getElementById("canvas");
      return c.width === w && c.height === h;
    }, w, h);
    await this.nextFrame();
  }
  // A tap on an element of the page itself (not the canvas), at its centre.
  async tapPageElement(selector) {
    const r = await this.page.$eval(selector, (e) => { const b = e.getBoundingClientRect(); return { x: b.left + b.width / 2, y: b.top + b.height / 2 }; });
    await this.page.touchscreen.tap(r.x, r.y);
  }
  // The lines the app has logged so far.
  log() {
    return this.page.evaluate(() => window.matchdialPage.log.slice());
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

// The worked example's two people, and the turns of the dials that give their dates.
const ROSA = { name: "ROSA VEGA", month: 3, day: 7, year: 1990, monthTurn: -60, dayTurn: -69.68, drum: "yeartarget" };
const TOMAS = { name: "TOMAS LUNA", month: 11, day: 25, year: 1988, monthTurn: 60, dayTurn: 81.29, drum: "year_cover2.yeartarget" };

module.exports = { PHONE, TURNED, STAGE, Phone, ROSA, TOMAS };
