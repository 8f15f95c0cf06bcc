// The app's description for screen readers, mirrored into the page as real elements over
// the canvas: buttons, the name field, sliders, texts and the results' pages, in the app's
// order, each where its control is drawn. Their actions and focus go back to the app, which
// draws the focus ring; a live region says what the app announces. The app calls
// window.matchdialMirror.update(json) whenever the description changes.
"use strict";
(function () {
  const STAGE_W = 960, STAGE_H = 1704;
  const NO_END = 999999999;
  const ACT = { activate: 0, increase: 1, decrease: 2 };
  const KEYS = { ArrowUp: ACT.increase, ArrowRight: ACT.increase, PageUp: ACT.increase,
                 ArrowDown: ACT.decrease, ArrowLeft: ACT.decrease, PageDown: ACT.decrease };

  // Seen by a screen reader, not by the eye: the app draws everything, its ring included.
  const style = document.createElement("style");
  style.textContent =
    "#mirror { position: fixed; inset: 0; margin: 0; pointer-events: none; opacity: 0; overflow: hidden; }" +
    "#mirror > * { position: absolute; box-sizing: border-box; margin: 0; padding: 0; border: 0; overflow: hidden;" +
    "  background: transparent; font: 12px/1 sans-serif; white-space: normal; }" +
    "#mirror-live { position: fixed; width: 1px; height: 1px; overflow: hidden; clip-path: inset(50%); white-space: nowrap; }";
  document.head.appendChild(style);
  const root = document.createElement("main");
  root.id = "mirror";
  const live = document.createElement("div");
  live.id = "mirror-live";
  live.setAttribute("role", "status");
  live.setAttribute("aria-live", "polite");
  const field = document.getElementById("field");
  const canvas = document.getElementById("canvas");

  const elements = new Map();  // node id -> element
  let last = null;
  let spoken = 0;
  let updating = false;  // the page's own changes of focus during an update are not the user's

  function app(name, ...args) {
    if (!window.Module || !Module["_" + name]) return 0;
    const types = args.map((a) => (typeof a === "string" ? "string" : "number"));
    const result = Module.ccall(name, "number", types, args);
    // A field focused by this action gets the page's text field at once, and one left
    // gives the focus back to the control the app moved on to.
    if (Module._md_pump) Module._md_pump();
    updating = true;
    try {
      followFocus();
    } finally {
      updating = false;
    }
    return result;
  }

  function tagFor(role) {
    if (role === "button" || role === "page") return "button";
    if (role === "heading") return "h2";
    if (role === "text") return "p";
    return "div";
  }

  function make(node) {
    const el = document.createElement(tagFor(node.role));
    el.dataset.role = node.role;
    el.dataset.id = node.id;
    if (el.tagName === "BUTTON") {
      el.type = "button";
      el.addEventListener("click", () => app("md_a11y_act", el.dataset.id, ACT.activate));
    }
    if (node.role === "slider" || node.role === "textfield") {
      el.tabIndex = 0;
      el.setAttribute("role", node.role === "slider" ? "slider" : "textbox");
    }
    if (node.role === "textfield") {
      el.addEventListener("keydown", (e) => {
        if (e.key !== "Enter" && e.key !== " ") return;
        e.preventDefault();
        app("md_a11y_act", el.dataset.id, ACT.activate);
      });
    }
    if (node.role === "slider" || node.role === "page") {
      el.addEventListener("keydown", (e) => {
        if (!(e.key in KEYS)) return;
        e.preventDefault();
        app("md_a11y_act", el.dataset.id, KEYS[e.key]);
      });
    }
    el.addEventListener("keydown", (e) => {
      if (e.key !== "Escape") return;
      e.preventDefault();
      if (Module._md_back && Module._md_back() === 1) window.matchdialPage.leave();
    });
    el.addEventListener("focus", () => { if (!updating) app("md_a11y_focus", el.dataset.id); });
    return el;
  }

  function fill(el, node) {
    if (node.role === "slider") {
      el.setAttribute("aria-label", node.label);
      el.setAttribute("aria-valuenow", String(node.value));
      el.setAttribute("aria-valuetext", node.valueText);
      // The drum has no end; without a range of its own a slider is held to 0 to 100.
      el.setAttribute("aria-valuemin", String(node.min === null ? -NO_END : node.min));
      el.setAttribute("aria-valuemax", String(node.max === null ? NO_END : node.max));
    } else if (node.role === "textfield") {
      el.setAttribute("aria-label", node.label);
      el.textContent = node.valueText;
    } else {
      el.textContent = node.label;
    }
    if (node.role === "button" || node.role === "page") {
      if (node.current) el.setAttribute("aria-current", node.role === "page" ? "page" : "true");
      else el.removeAttribute("aria-current");
    }
    if (node.enabled) el.removeAttribute("aria-disabled");
    else el.setAttribute("aria-disabled", "true");
  }

  // Each element over its control's box, through the canvas's letterbox.
  function place() {
    if (!last) return;
    const r = canvas.getBoundingClientRect();
    const scale = Math.min(r.width / STAGE_W, r.height / STAGE_H) || 0;
    const left = r.left + (r.width - STAGE_W * scale) / 2, top = r.top + (r.height - STAGE_H * scale) / 2;
    for (const node of last.nodes) {
      const el = elements.get(node.id);
      const [l, t, rt, b] = node.box;
      Object.assign(el.style, { left: left + l * scale + "px", top: top + t * scale + "px",
        width: Math.max(1, (rt - l) * scale) + "px", height: Math.max(1, (b - t) * scale) + "px" });
    }
  }

  function update(json) {
    updating = true;
    try {
      apply(JSON.parse(json));
    } finally {
      updating = false;
    }
  }

  function apply(d) {
    if (!root.isConnected) {
      document.body.appendChild(root);
      document.body.appendChild(live);
    }
    const wanted = new Set(d.nodes.map((n) => n.id));
    for (const [id, el] of elements) {
      if (wanted.has(id)) continue;
      el.remove();
      elements.delete(id);
    }
    d.nodes.forEach((node, i) => {
      let el = elements.get(node.id);
      if (el && el.dataset.role !== node.role) {
        el.remove();
        el = null;
      }
      if (!el) {
        el = make(node);
        elements.set(node.id, el);
      }
      fill(el, node);
      // Moved only when out of place: moving an element takes its focus away.
      if (root.children[i] !== el) root.insertBefore(el, root.children[i] || null);
    });
    last = d;
    place();
    const fieldNode = d.nodes.find((n) => n.role === "textfield");
    if (fieldNode) field.setAttribute("aria-label", fieldNode.label);
    if (d.announcement.serial !== spoken) {
      spoken = d.announcement.serial;
      live.textContent = d.announcement.text;
    }
    followFocus();
  }

  // The app moved the focus itself (Tab on the canvas or in the text field, a page turned
  // to): the page's focus follows, except while the name is typed in the page's own field.
  function followFocus() {
    const focused = last && elements.get(last.focus);
    if (focused && document.activeElement !== focused && document.activeElement !== field) focused.focus({ preventScroll: true });
  }

  // Tab in the page's text field leaves it for the next control, as the app orders them.
  field.addEventListener("keydown", (e) => {
    if (e.key !== "Tab" || e.isComposing) return;
    e.preventDefault();
    app("md_a11y_tab", e.shiftKey ? 1 : 0);
  });
  // The focus leaving for the rest of the page (not the text field the name field opens):
  // the app's ring goes with it.
  root.addEventListener("focusout", (e) => {
    const to = e.relatedTarget;
    if (updating || (to && (root.contains(to) || to === field))) return;
    app("md_a11y_focus", "");
  });
  window.addEventListener("resize", place);

  window.matchdialMirror = { update };
})();
