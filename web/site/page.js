// The page around the app's canvas: what a browser has to do for the app that SDL does not
// (the text field over the drawn one, Back through the history, the share sheet, leaving),
// and the app's start-up. The app calls in through window.matchdialPage.
"use strict";
(function () {
  const canvas = document.getElementById("canvas");
  const field = document.getElementById("field");
  const sheet = document.getElementById("sheet");
  const sheetText = document.getElementById("sheet-text");
  const log = [];  // the app's log lines, for whoever debugs the page (and the tests)

  // ---- Start-up: the wasm streamed and compiled as it arrives, its progress on the splash ----
  const boot = window.matchdialBoot;
  const splash = document.getElementById("splash");
  const splashText = document.getElementById("splash-text");
  const splashFill = document.getElementById("splash-fill");
  const retry = document.getElementById("splash-retry");
  let words = boot.words[boot.lang];
  let failed = false;

  // The splash says what went wrong, in the person's language, with a way to try again: the
  // page anew, which fetches whatever is not in hand.
  function fail(kind, detail) {
    if (failed || window.matchdialPage.firstFrameAt !== null) return;
    failed = true;
    log.push(`matchdial: the app could not ${kind === "download" ? "load" : "start"}: ${detail}`);
    console.error(log[log.length - 1]);
    splash.classList.add("failed");
    splashText.textContent = kind === "download" ? words.download_failed : words.start_failed;
    retry.textContent = words.retry;
    retry.hidden = false;
    retry.focus();
  }
  retry.addEventListener("click", () => location.reload());

  function progress(fraction) {
    splashFill.style.width = `${Math.min(100, Math.round(fraction * 100))}%`;
    if (fraction >= 1) splashText.textContent = words.starting;
  }

  // The response's bytes counted on their way to the compiler.
  function counted(response) {
    let arrived = 0;
    const count = new TransformStream({
      transform(chunk, into) {
        arrived += chunk.byteLength;
        progress(arrived / boot.wasmBytes);
        into.enqueue(chunk);
      },
    });
    return new Response(response.body.pipeThrough(count), { headers: { "Content-Type": "application/wasm" } });
  }

  // Compiled from the page's first moments, as the bytes arrive, not from when the runtime's
  // script asks for it: the app's code is ready that much sooner.
  async function compile() {
    let response;
    try {
      response = await fetch(`matchdial.wasm?v=${boot.version}`, { credentials: "same-origin" });
    } catch (e) {
      throw { kind: "download", detail: String(e) };
    }
    if (!response.ok) throw { kind: "download", detail: `HTTP ${response.status}` };
    try {
      if (typeof WebAssembly.compileStreaming === "function" && response.body && typeof TransformStream === "function")
        return await WebAssembly.compileStreaming(counted(response));
      const bytes = await response.arrayBuffer();
      progress(1);
      return await WebAssembly.compile(bytes);
    } catch (e) {
      // A cut connection and a cut file both end here: neither compiles.
      throw { kind: "download", detail: String(e) };
    }
  }
  const compiled = compile();
  compiled.catch(() => {});  // failures are told when the runtime asks for the code
  async function instantiate(imports) {
    const module = await compiled;
    try {
      return { module, instance: await WebAssembly.instantiate(module, imports) };
    } catch (e) {
      throw { kind: "start", detail: String(e) };
    }
  }

  // ---- The first frame's pictures: kept from the last start, or made by a worker now ----
  // Both begun by the page's first script (index.html), before anything else is fetched.
  const keptPictures = boot.keptPictures;
  const introMade = boot.introMade;
  const PICTURES = boot.picturesCache;
  // Once the wasm is in, a worker that has not answered within this long is not waited for.
  const INTRO_WAIT_MS = 2000;
  function introInTime() {
    let timer;
    const late = new Promise((resolve) => {
      timer = setTimeout(() => {
        if (boot.introWorker) boot.introWorker.terminate();
        log.push("pictures: the worker's intro did not come in time");
        resolve(null);
      }, INTRO_WAIT_MS);
    });
    return Promise.race([introMade.finally(() => clearTimeout(timer)), late]);
  }
  // `bytes` copied into the app's heap for as long as `use(at, length)` takes; the app copies
  // what it keeps.
  function inHeap(bytes, use) {
    const at = Module._malloc(bytes.byteLength);
    Module.HEAPU8.set(new Uint8Array(bytes), at);
    try {
      use(at, bytes.byteLength);
    } finally {
      Module._free(at);
    }
  }
  function handInKept(kept) {
    if (kept.byteLength > 0) inHeap(kept, (at, length) => Module._md_hand_in_pictures(at, length));
  }
  function handInIntro(intro) {
    // The pixels go into room the app's picture then owns, so they are copied only once.
    const room = intro.pixels.byteLength === intro.w * intro.h * 4 ? Module._md_picture_pixels(intro.w, intro.h) : 0;
    if (!room) return;
    Module.HEAPU8.set(new Uint8Array(intro.pixels), room);
    Module.ccall("md_hand_in_picture", null, ["string", "number", "number", "number", "number"],
      [intro.name, room, intro.w, intro.h, intro.opaque ? 1 : 0]);
  }
  function keepPictures() {
    if (!("caches" in window) || !window.isSecureContext) return;
    const idle = window.requestIdleCallback || ((f) => setTimeout(f, 1000));
    idle(() => {
      const used = Module._md_kept_pictures_used();
      if (used > 0) log.push(`pictures: ${used} from the last start`);
      const made = Module._md_handed_pictures_used();
      if (made > 0) log.push(`pictures: ${made} made while the app downloaded`);
      const started = performance.now();
      const size = Module._md_pack_pictures_to_keep();
      if (size <= 0) return;
      const packed = Math.round(performance.now() - started);
      const at = Module._md_pictures_to_keep();
      const bytes = Module.HEAPU8.slice(at, at + size);
      caches.open(PICTURES)
        .then((c) => c.put("first-frame", new Response(bytes, { headers: { "X-Version": boot.version } })))
        .then(() => {
          log.push(`pictures: ${size} bytes kept for the next start (packed in ${packed} ms)`);
          try {
            localStorage.setItem(PICTURES, boot.version);
          } catch (e) {
            // storage refused: the next start looks them up before it makes any
          }
        })
        .catch((e) => log.push(`pictures: not kept: ${e.message || e}`));
    }, { timeout: 2000 });
  }

  window.Module = {
    canvas: canvas,
    print: (line) => { log.push(line); console.log(line); },
    printErr: (line) => { log.push(line); console.warn(line); },
    instantiateWasm(imports, receive) {
      // Pictures noted as kept are read before the app starts, while the page's thread is free
      // (the app's start would hold the read up), but a read that hangs is not waited on.
      const first = boot.keptNoted ? Promise.race([keptPictures, new Promise((r) => setTimeout(r, INTRO_WAIT_MS))]) : null;
      instantiate(imports).then((r) => Promise.resolve(first).then(() => receive(r.instance, r.module)), (e) => fail(e.kind, e.detail));
      return {};
    },
    onRuntimeInitialized() {
      // The app gets ready while its first frame's pictures are looked up, or the worker still
      // makes the intro; its loop starts once they are in (or are given up on).
      Module._md_picture_coming(1);
      keptPictures.then((kept) => (kept ? handInKept(kept) : introInTime().then((intro) => intro && handInIntro(intro))))
        .finally(() => Module._md_picture_coming(0));
    },
    onAbort: (what) => fail("start", String(what)),
  };
  // Whatever stops the start-up before the first frame (the glue itself not loading, an
  // exception in it) says so too.
  window.addEventListener("error", (e) => {
    if (e.target && e.target.tagName === "SCRIPT") fail("download", e.target.src);
    else fail("start", String(e.message));
  }, true);
  window.addEventListener("unhandledrejection", (e) => fail("start", String(e.reason)));

  function hideSplash() {
    splash.classList.add("gone");
    splash.addEventListener("transitionend", () => splash.remove(), { once: true });
  }

  // The offline copy registers once the app is up, so that its downloads never compete with
  // the app's; it keeps what the page fetched (revalidated, not sent again). Each start asks
  // for a new version, which the next launch then runs.
  function keepOfflineCopy() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register("sw.js", { updateViaCache: "none" })
      .then((registration) => registration.update())
      .catch((e) => console.warn("no offline copy: " + e));
  }

  // ---- Faces: bytes fetched at the build's version and handed to the app ----
  const versioned = (file) => `${file}?v=${boot.version}`;
  function fetchBytes(file) {
    return fetch(versioned(file)).then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(`${file}: HTTP ${r.status}`))));
  }
  // `call`: md_replace_face or md_later_face.
  function handFace(call, name, bytes) {
    inHeap(bytes, (at, length) => Module.ccall(call, null, ["string", "number", "number"], [name, at, length]));
  }

  // ---- A word over the app while it waits on the network, with a way to try at once ----
  const notice = document.getElementById("notice");
  const noticeText = document.getElementById("notice-text");
  const noticeRetry = document.getElementById("notice-retry");
  let noticeWord = null;  // the key of its words, in the page's language as it changes
  let retryNow = null;
  noticeRetry.addEventListener("click", () => retryNow && retryNow());
  function sayNotice() {
    noticeText.textContent = words[noticeWord];
    noticeRetry.textContent = words.retry;
  }
  function showNotice(word, retry) {
    noticeWord = word;
    retryNow = retry;
    sayNotice();
    notice.hidden = false;
  }
  function hideNotice() {
    notice.hidden = true;
    retryNow = null;
  }

  // The faces the first frame draws nothing in come right after it; the intro holds on its
  // last step until they are in, so a fetch that fails is tried again, and again (at once
  // when the person asks or the browser is back online), and the person is told it waits.
  function fetchLaterFaces() {
    const later = Object.entries(boot.faces.later || {});
    let wait = 500;
    let timer = null;
    return new Promise((resolve) => {
      const now = () => {
        if (timer === null) return;  // a try is under way
        clearTimeout(timer);
        attempt();
      };
      const attempt = () => {
        timer = null;
        Promise.all(later.map(([, file]) => fetchBytes(file))).then((all) => {
          later.forEach(([name], i) => handFace("md_later_face", name, all[i]));
          Module._md_later_faces_in();
          log.push(`fonts: the later faces are in (${later.length})`);
          window.removeEventListener("online", now);
          hideNotice();
          resolve();
        }, (e) => {
          log.push(`fonts: the later faces could not be fetched: ${e.message || e}`);
          showNotice("waiting", now);
          timer = setTimeout(attempt, wait);
          wait = Math.min(wait * 2, 8000);
        });
      };
      window.addEventListener("online", now);
      attempt();
    });
  }

  // ---- Faces fetched once a name has a character the embedded ones lack (faces.js) ----
  // Loaded at the first such character of a typed name or of one the app drew, never before
  // the first frame.
  const within = (c, ranges) => ranges.some(([lo, hi]) => c >= lo && c <= hi);
  let fetchFaces = null;
  let loading = false;
  const waiting = [];
  function facesFor(text) {
    if (fetchFaces) return fetchFaces(text);
    if (window.matchdialPage.firstFrameAt === null) return void waiting.push(text);
    if (Array.from(text).every((ch) => within(ch.codePointAt(0), boot.faces.ranges))) return;
    waiting.push(text);
    if (loading) return;
    loading = true;
    const script = document.createElement("script");
    script.src = `faces.js?v=${boot.version}`;
    script.onload = () => {
      fetchFaces = window.matchdialFaces({ Module, boot, log, within, fetchBytes, versioned, handFace });
      for (const t of waiting.splice(0)) fetchFaces(t);
    };
    script.onerror = () => {
      loading = false;  // tried again with the next letter typed
      script.remove();
      log.push("fonts: faces.js could not be fetched");
    };
    document.head.appendChild(script);
  }

  // ---- Back: one history entry of our own, whose back is the app's Back key ----
  // A reload (or a return to the page) finds its entry already there and pushes no other.
  let onAppEntry = false;
  function pushAppEntry() {
    history.pushState({ matchdial: "app" }, "");
    onAppEntry = true;
  }
  if (history.state && history.state.matchdial === "app") {
    onAppEntry = true;
  } else {
    history.replaceState({ matchdial: "base" }, "");
    pushAppEntry();
  }
  let leaving = false;
  window.addEventListener("popstate", () => {
    onAppEntry = !!(history.state && history.state.matchdial === "app");
    if (leaving) {
      // Back from our entry landed on the base: on out of the site.
      if (!onAppEntry) leaveFromBase();
      return;
    }
    if (onAppEntry) return;
    // Back closes the share note first, as it would a dialog.
    if (!sheet.hidden) {
      hideSheet();
      pushAppEntry();
      return;
    }
    if (Module._md_back && Module._md_back() === 1) leave();
    else pushAppEntry();
  });
  // A page that was left and is shown again from the browser's memory starts afresh: its app
  // has quit.
  window.addEventListener("pageshow", (e) => {
    if (e.persisted && leaving) location.reload();
  });

  function leave() {
    if (leaving) return;
    leaving = true;
    hideField();
    // An installed app closes; a page backs out of its history as far as before it came.
    if (window.matchMedia("(display-mode: standalone)").matches) window.close();
    if (onAppEntry) history.back();
    else leaveFromBase();
  }
  // With nothing before the site in this tab, the app starts again rather than stay quit.
  function leaveFromBase() {
    if (window.navigation && window.navigation.canGoBack === false) location.reload();
    else history.back();
  }

  // ---- The text field ----
  let committed = "";  // the app's text of the field, as the field last showed it
  let composing = false;

  function appText() {
    return Module.UTF8ToString(Module._md_focused_text());
  }
  // Sends what changed from `before` to `after` as code points taken off the end and typed
  // text. Code points, not characters: the browser and the app may draw a character's bounds
  // apart (an Indic conjunct is one character to one and two to the other), and an edit told
  // in characters would then take off too little and type a letter twice.
  function sendEdit(before, after, asComposition) {
    facesFor(after);
    const a = Array.from(before), b = Array.from(after);
    let same = 0;
    while (same < a.length && same < b.length && a[same] === b[same]) same++;
    Module.ccall("md_text_edit", null, ["number", "string", "number"], [a.length - same, b.slice(same).join(""), asComposition ? 1 : 0]);
  }
  function followApp() {
    committed = appText();
    if (field.value !== committed) field.value = committed;
    field.setSelectionRange(field.value.length, field.value.length);
  }
  field.addEventListener("compositionstart", () => { composing = true; });
  field.addEventListener("compositionend", () => {
    composing = false;
    Module.ccall("md_text_edit", null, ["number", "string", "number"], [0, "", 1]);
    sendEdit(committed, field.value, false);
    followApp();
  });
  field.addEventListener("input", (e) => {
    if (composing || e.isComposing) {
      const value = field.value;
      facesFor(value);
      if (value.startsWith(committed)) Module.ccall("md_text_edit", null, ["number", "string", "number"], [0, value.slice(committed.length), 1]);
      return;
    }
    sendEdit(committed, field.value, false);
    followApp();
  });
  field.addEventListener("keydown", (e) => {
    if (e.isComposing) return;
    if (e.key === "Enter") {
      e.preventDefault();
      Module._md_enter();
    } else if (e.key === "Escape") {
      e.preventDefault();
      if (Module._md_back() === 1) leave();
    }
  });

  function hideField() {
    field.style.display = "none";
    if (document.activeElement === field) field.blur();
  }

  // ---- Sharing ----
  function outcome(code, detail) {
    Module.ccall("md_share_outcome", null, ["number", "string"], [code, detail]);
  }
  function showSheet(text, ok) {
    sheetText.textContent = text;
    document.getElementById("sheet-ok").textContent = ok;
    sheet.hidden = false;
  }
  function hideSheet() {
    sheet.hidden = true;
    canvas.focus();
  }
  // Escape closes it too, before the app could take it for its Back key.
  window.addEventListener("keydown", (e) => {
    if (sheet.hidden || e.key !== "Escape") return;
    e.preventDefault();
    e.stopImmediatePropagation();
    hideSheet();
  }, true);
  // OK, or a tap anywhere beside the note, closes it.
  sheet.addEventListener("click", (e) => {
    if (e.target === sheet || e.target.id === "sheet-ok") hideSheet();
  });

  function canShare(data) {
    try {
      return typeof navigator.share === "function" && typeof navigator.canShare === "function" && navigator.canShare(data);
    } catch (e) {
      return false;
    }
  }

  async function downloadAndCopy(file, text, lang) {
    const url = URL.createObjectURL(file);
    const a = document.createElement("a");
    a.href = url;
    a.download = file.name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    let copied = false;
    try {
      await navigator.clipboard.writeText(text);
      copied = true;
    } catch (e) {
      copied = false;
    }
    const said = boot.words[lang] || boot.words.en;
    showSheet(copied ? said.share_done : said.share_saved, said.share_ok);
    outcome(0, copied ? "download+copy" : "download");
  }

  // ---- Safe areas: what a notch or a rounded corner may hide (viewport-fit=cover) ----
  const safeArea = document.createElement("div");
  safeArea.style.cssText = "position:fixed;left:0;top:0;visibility:hidden;pointer-events:none;" +
    "padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)";
  document.body.appendChild(safeArea);

  // ---- What the app calls ----
  window.matchdialPage = {
    log: log,
    firstFrameAt: null,

    placeTextField(x, y, w, h, text) {
      if (w <= 0 || h <= 0) {
        hideField();
        canvas.focus();
        return;
      }
      const box = canvas.getBoundingClientRect();
      Object.assign(field.style, { display: "block", left: box.left + x + "px", top: box.top + y + "px", width: w + "px", height: h + "px" });
      committed = text;
      field.value = text;
      if (document.activeElement !== field) field.focus({ preventScroll: true });
      field.setSelectionRange(text.length, text.length);
    },

    share(bytes, message, link, lang) {
      const file = new File([bytes], "matchdial-card.png", { type: "image/png" });
      const data = { files: [file], text: message, url: link };
      const fallBack = () => downloadAndCopy(file, message + link, lang).catch((e) => outcome(2, String(e)));
      if (!canShare(data)) {
        fallBack();
        return;
      }
      // The user closing the sheet is a cancel, and a share while one is open is not a
      // second share; any other refusal (no files here, not allowed now) still gets the card
      // to the user the other way.
      Promise.resolve().then(() => navigator.share(data)).then(
        () => outcome(0, "share"),
        (e) => {
          const name = e && e.name;
          if (name === "AbortError") outcome(1, "");
          else if (name === "InvalidStateError") outcome(2, String(e.message || e));
          else {
            log.push("share: the browser refused (" + String(e && e.message || e) + "); downloading instead");
            fallBack();
          }
        });
    },

    leave: leave,
    version: boot.version,
    // Characters the app drew with no face for them (a stored name, say).
    lacking: facesFor,

    // The app's language, as it changes: the page's own words and its lang follow.
    language(code) {
      if (!boot.words[code] || document.documentElement.lang === code) return;
      words = boot.words[code];
      document.documentElement.lang = code;
      document.querySelector('meta[name="description"]').content = words.description;
      if (!notice.hidden) sayNotice();
    },

    // Top, right, bottom, left in CSS pixels.
    safeInsets() {
      const s = getComputedStyle(safeArea);
      return [s.paddingTop, s.paddingRight, s.paddingBottom, s.paddingLeft].map((v) => parseFloat(v) || 0);
    },

    firstFrame() {
      this.firstFrameAt = performance.now();
      hideSplash();
      window.dispatchEvent(new Event("matchdial-first-frame"));
      // The offline copy revalidates what the page fetched: the faces first, so that none is
      // sent twice.
      fetchLaterFaces().then(keepOfflineCopy);
      facesFor(waiting.splice(0).join(""));
      keepPictures();
      // SDL hears touches and clicks first; right after, the queued events run at once, so
      // a field focused by this tap gets the page's text field within the tap.
      for (const type of ["touchend", "mouseup"]) canvas.addEventListener(type, () => Module._md_pump());
      // A browser keeps audio suspended until the page is touched: resume SDL's at each touch.
      const resumeAudio = () => {
        const audio = Module.SDL2 && Module.SDL2.audioContext;
        if (audio && audio.state === "suspended") audio.resume().catch(() => {});
      };
      for (const type of ["touchend", "mouseup", "keydown"]) window.addEventListener(type, resumeAudio, true);
      canvas.addEventListener("pointerdown", () => { if (document.activeElement !== field) canvas.focus(); });
      canvas.focus();
    },
  };
})();

// The probes for the browser tests and the console: window.matchdialProbe.element("name1").
window.matchdialProbe = {
  element: (path) => JSON.parse(Module.ccall("md_probe_element", "string", ["string"], [path])),
  state: () => JSON.parse(Module.UTF8ToString(Module._md_probe_state())),
  held: () => Module._md_frame_held() !== 0,
};
