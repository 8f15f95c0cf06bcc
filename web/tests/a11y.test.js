// The page as a person who cannot see it meets it: the worked example played to 54 with the
// keyboard alone, every step checked in the browser's accessibility tree (the name fields,
// the sliders by role, the buttons by name), the score and the reading read from the tree;
// and Lighthouse's accessibility audit, which may fail nothing but the zoom lock.
"use strict";
const assert = require("assert");
const { watch, waitFor, within, run, main } = require("./harness");
const { PHONE, Phone } = require("./phone");

// The node with the focus in the accessibility tree, as a screen reader finds it.
async function focused(page) {
  const tree = await page.accessibility.snapshot({ interestingOnly: false });
  const walk = (n) => {
    if (!n) return null;
    if (n.focused) return n;
    for (const c of n.children || []) {
      const f = walk(c);
      if (f) return f;
    }
    return null;
  };
  const f = walk(tree);
  return f ? { role: f.role, name: f.name, value: f.value } : null;
}

// Every node of the tree with its role and name, in order.
async function nodes(page) {
  const tree = await page.accessibility.snapshot({ interestingOnly: true });
  const out = [];
  const walk = (n) => {
    out.push({ role: n.role, name: n.name || "" });
    for (const c of n.children || []) walk(c);
  };
  walk(tree);
  return out;
}

// Waits until the focused node is `role` named `name`, and says what it found otherwise.
async function untilFocused(page, role, name) {
  let seen = null;
  const deadline = Date.now() + 60000;
  for (;;) {
    seen = await focused(page);
    if (seen && seen.role === role && seen.name === name) return seen;
    if (Date.now() > deadline) throw new Error(`the focus is on ${JSON.stringify(seen)}, not the ${role} "${name}"`);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(r)));
  }
}

async function press(page, key, times = 1) {
  for (let i = 0; i < times; i++) await page.keyboard.press(key);
}

// Moves with Tab (or Shift+Tab) until the focus is on the control named, at most `most` keys.
async function tabTo(page, role, name, back = false, most = 10) {
  for (let i = 0; i < most; i++) {
    const f = await focused(page);
    if (f && f.role === role && f.name === name) return;
    if (back) {
      await page.keyboard.down("Shift");
      await page.keyboard.press("Tab");
      await page.keyboard.up("Shift");
    } else {
      await page.keyboard.press("Tab");
    }
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  }
  await untilFocused(page, role, name);
}

// The tree gives a slider's value; this browser's tree leaves aria-valuetext out of it, so
// the words are read from the element the tree's node stands for.
async function setSlider(page, name, key, times, value, valuetext) {
  await tabTo(page, "slider", name);
  await press(page, key, times);
  const f = await untilFocused(page, "slider", name);
  assert.strictEqual(f.value, value, `${name} after ${times} ${key}`);
  assert.strictEqual(await page.evaluate(() => document.activeElement.getAttribute("aria-valuetext")), valuetext);
}

async function enterPerson(page, p, who) {
  await tabTo(page, "textbox", `Person ${p}: name`, p === 2);
  await page.keyboard.type(who.name);
  await page.keyboard.press("Tab");  // the app moves on to the month dial
  await setSlider(page, `Person ${p}: birth month`, who.monthKey, who.monthKeys, who.month, who.monthText);
  await setSlider(page, `Person ${p}: birth day`, who.dayKey, who.dayKeys, who.day, String(who.day));
  await setSlider(page, `Person ${p}: birth year`, "PageDown", 2000 - who.year, who.year, String(who.year));
}

const ROSA = { name: "ROSA VEGA", monthKey: "ArrowUp", monthKeys: 2, month: 3, monthText: "MARCH", dayKey: "ArrowRight", dayKeys: 6, day: 7, year: 1990 };
const TOMAS = { name: "TOMAS LUNA", monthKey: "ArrowDown", monthKeys: 2, month: 11, monthText: "NOVEMBER", dayKey: "ArrowLeft", dayKeys: 7, day: 25, year: 1988 };

main(async (browser, server) => {
  const context = await browser.createBrowserContext();
  const page = watch(await context.newPage());
  await page.setViewport(PHONE);
  const phone = new Phone(page);
  const url = server.url + "?noads";

  return run([
    ["the worked example by the keyboard alone, read back from the accessibility tree", async () => {
      await phone.startApp(url);
      // The two people's name fields have names of their own.
      await enterPerson(page, 1, ROSA);
      await tabTo(page, "button", "PERSON 2");
      await page.keyboard.press("Enter");
      await phone.untilState("person 2 being entered", "(s) => s.label === 'second'");
      await enterPerson(page, 2, TOMAS);
      await tabTo(page, "button", "MATCH!");
      await page.keyboard.press("Space");
      // The live region says the score once the needle rests.
      await within(page, "the score announced", page.waitForFunction(
        () => document.getElementById("mirror-live").textContent === "Score: 54%", { timeout: 120000, polling: 100 }));
      await phone.untilState("the results", "(s) => s.label === 'results'");
      let all = await nodes(page);
      assert.ok(all.some((n) => n.name === "Score: 54%"), "the score is in the tree");
      assert.strictEqual(all.filter((n) => n.name === "YOUR SIGNS TOGETHER").length, 1);
      // The reading's page is brought by Enter on it, and read.
      await tabTo(page, "button", "YOUR SIGNS TOGETHER", true, 20);
      await page.keyboard.press("Enter");
      await waitFor(page, "page 1 in view", () => window.matchdialProbe.state().page === 1);
      await waitFor(page, "the reading in the page", () => document.getElementById("mirror").textContent.includes("Rosa"));
      all = await nodes(page);
      const reading = all.filter((n) => n.role === "paragraph" || n.role === "StaticText").map((n) => n.name).join(" ");
      assert.ok(reading.includes("Rosa") && reading.includes("Tomas"), `the reading names both: ${reading.slice(0, 200)}`);
      assert.strictEqual(await page.evaluate(() => window.matchdialProbe.state().score), 54);
      // The arrows move through the pages, and each is announced.
      await press(page, "ArrowLeft");
      await within(page, "the page turned to announced", page.waitForFunction(
        () => document.getElementById("mirror-live").textContent === "SIGNS AT A GLANCE", { timeout: 60000, polling: 100 }));
    }],
    ["Lighthouse's accessibility audit fails nothing but the zoom lock", async () => {
      const { default: lighthouse } = await import("lighthouse");
      const port = Number(new URL(browser.wsEndpoint()).port);
      const result = await lighthouse(url, {
        port, output: "json", logLevel: "error", onlyCategories: ["accessibility"], formFactor: "mobile",
        maxWaitForLoad: 120000,  // a loaded machine is slow, not failing
        screenEmulation: { mobile: true, width: PHONE.width, height: PHONE.height, deviceScaleFactor: PHONE.deviceScaleFactor, disabled: false },
      });
      const lhr = result.lhr;
      const failed = lhr.categories.accessibility.auditRefs
        .map((r) => lhr.audits[r.id])
        .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode !== "notApplicable" && a.scoreDisplayMode !== "manual")
        .map((a) => a.id);
      assert.deepStrictEqual(failed.filter((id) => id !== "meta-viewport"), [], `failed audits: ${failed.join(", ")}`);
      console.log(`lighthouse accessibility score: ${Math.round(lhr.categories.accessibility.score * 100)}, failed: ${failed.join(", ") || "none"}`);
    }],
  ]);
});
