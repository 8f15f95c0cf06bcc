// The faces a name needs past the embedded cut, fetched after the first frame (page.js loads
// this at the first such character): the whole embedded faces (fonts/) when they have it, and
// the fallback faces (fallback/, listed in its manifest.json by web/cut_fallback_faces.py),
// only the files that hold the name's characters. A fallback file goes into the folder the app
// looks in for fallback faces, and the app draws its text again.
"use strict";
window.matchdialFaces = function ({ Module, boot, log, within, fetchBytes, versioned, handFace }) {
  const faces = boot.faces;
  // A file fetched before the offline copy took the page over is fetched again through it, so
  // that it is kept (the browser's cache answers).
  function keepOffline(files) {
    if (!("serviceWorker" in navigator) || navigator.serviceWorker.controller) return;
    navigator.serviceWorker.addEventListener("controllerchange", () => {
      for (const f of files) fetch(versioned(f)).catch(() => {});
    }, { once: true });
  }

  let facesAsked = false;
  function wholeFaces() {
    if (facesAsked) return;
    facesAsked = true;
    const files = [...new Set(Object.values(faces.files))];
    Promise.all(files.map(fetchBytes))
      .then((all) => {
        const bytes = Object.fromEntries(files.map((f, i) => [f, all[i]]));
        for (const [name, file] of Object.entries(faces.files)) handFace("md_replace_face", name, bytes[file]);
        log.push(`fonts: the whole faces are in (${files.length} files)`);
        keepOffline(files);
      })
      .catch((e) => {
        facesAsked = false;  // asked again with the next letter typed
        log.push(`fonts: the whole faces could not be fetched: ${e.message || e}`);
      });
  }

  let manifest = null;      // a promise of fallback/manifest.json, from the first need on
  const looked = new Set(); // characters whose faces were looked for
  const held = new Set();   // fallback files in hand or on their way
  // Per embedded face: its whole face when that has the character, else the first of its
  // fallback faces that does.
  function filesFor(m, c) {
    const out = { whole: false, files: [] };
    for (const family of Object.values(m.families)) {
      if (within(c, m.whole[family.whole] || [])) {
        out.whole = true;
        continue;
      }
      for (const face of family.faces) {
        const piece = (m.faces[face] || []).find(([, ranges]) => within(c, ranges));
        if (piece) {
          out.files.push(piece[0]);
          break;
        }
      }
    }
    return out;
  }
  function facesFor(text) {
    const chars = [];
    for (const ch of text) {
      const c = ch.codePointAt(0);
      if (!within(c, faces.ranges) && !looked.has(c)) {
        looked.add(c);
        chars.push(c);
      }
    }
    if (chars.length) fallbackFor(chars);
  }
  async function fallbackFor(chars) {
    let files = [];
    try {
      if (!manifest) {
        manifest = fetchBytes("fallback/manifest.json").then((b) => JSON.parse(new TextDecoder().decode(b)));
        manifest.catch(() => { manifest = null; });
      }
      const m = await manifest;
      const wanted = new Set();
      let whole = false;
      for (const c of chars) {
        const f = filesFor(m, c);
        whole = whole || f.whole;
        for (const file of f.files) wanted.add(file);
      }
      if (whole) wholeFaces();
      files = [...wanted].filter((f) => !held.has(f));
      if (!files.length) return;
      for (const f of files) held.add(f);
      const all = await Promise.all(files.map((f) => fetchBytes("fallback/" + f)));
      files.forEach((f, i) => {
        const at = "/fallback/" + f;
        Module.FS.mkdirTree(at.slice(0, at.lastIndexOf("/")));
        Module.FS.writeFile(at, new Uint8Array(all[i]));
      });
      Module.ccall("md_fallback_faces_arrived", null, [], []);
      log.push(`fonts: fallback faces in: ${files.join(" ")}`);
      keepOffline(files.map((f) => "fallback/" + f).concat(["fallback/manifest.json"]));
    } catch (e) {
      // Looked for again when next typed or drawn.
      for (const c of chars) looked.delete(c);
      for (const f of files) held.delete(f);
      log.push(`fonts: the fallback faces could not be fetched: ${e.message || e}`);
    }
  }
  return facesFor;
};
