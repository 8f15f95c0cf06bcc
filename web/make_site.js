// Assembles the site from the page's sources: the page with its style, the intro's backdrop
// and its words (content/<lang>/page.json) written in, a version that changes with every
// file, the service worker with the hash of each file it may keep, and a Brotli and a gzip
// copy beside every file.
// Usage: node make_site.js SITE_SOURCES SITE [FACES [FALLBACK]]
// FACES: web/font_subset.js's coverage.json; the whole faces it names go into fonts/, for the
// page to fetch when a typed name has a character the embedded faces lack.
// FALLBACK: web/cut_fallback_faces.py's folder (its copies precompressed already); it goes
// into fallback/, every file of it fetched on need.
"use strict";
const fs = require("fs");
const path = require("path");
const crypto = require("crypto");
const zlib = require("zlib");

const [from, to, facesFile, fallbackDir] = process.argv.slice(2);
if (!from || !to) {
  console.error("usage: node make_site.js SITE_SOURCES SITE [FACES [FALLBACK]]");
  process.exit(2);
}
const ROOT = path.resolve(__dirname, "..");
const LANGUAGES = ["en", "es"];
// Written into the page rather than shipped beside it.
const INLINED = new Set(["index.html", "page.css", "sw.js"]);
// The files the page asks for with its version, so that a worker of another build passes
// them to the network.
const VERSIONED = new Set(["page.js", "mirror.js", "faces.js", "matchdial.js", "matchdial.wasm"]);

for (const name of fs.readdirSync(from)) {
  if (!INLINED.has(name)) fs.copyFileSync(path.join(from, name), path.join(to, name));
}
fs.rmSync(path.join(to, "page.css"), { force: true });

// The whole faces, each file once, and for the page: what the embedded ones hold, and the
// file each name's whole face is in.
const faces = { ranges: [], files: {}, later: {} };
if (facesFile) {
  const coverage = JSON.parse(fs.readFileSync(facesFile, "utf8"));
  fs.mkdirSync(path.join(to, "fonts"), { recursive: true });
  faces.ranges = coverage.ranges;
  for (const [name, file] of Object.entries(coverage.faces)) {
    const shipped = "fonts/" + path.basename(file);
    fs.copyFileSync(file, path.join(to, shipped));
    faces.files[name] = shipped;
  }
}
// The cut faces the first frame does not draw, which the app's build leaves out (fonts-cut/,
// put there by the build): the page fetches them right after the first frame.
const CUT = "fonts-cut";
if (fs.existsSync(path.join(to, CUT)))
  for (const name of fs.readdirSync(path.join(to, CUT)).filter((n) => n.endsWith(".ttf")).sort())
    faces.later[name.slice(0, -4)] = `${CUT}/${name}`;
// The fallback faces, as they were cut (a face no longer shipped goes with the old folder).
if (fallbackDir) {
  fs.rmSync(path.join(to, "fallback"), { recursive: true, force: true });
  fs.cpSync(fallbackDir, path.join(to, "fallback"), { recursive: true });
}
const isFallback = (f) => f.startsWith("fallback/");
// Fetched by the page on need, not before: the worker keeps them once they were asked for.
const isLate = (f) => isFallback(f) || Object.values(faces.files).includes(f);

const isCopy = (f) => f.endsWith(".gz") || f.endsWith(".br");
function filesUnder(dir, prefix = "") {
  const out = [];
  for (const entry of fs.readdirSync(dir, { withFileTypes: true }).sort((a, b) => a.name.localeCompare(b.name))) {
    const rel = prefix + entry.name;
    if (entry.isDirectory()) out.push(...filesUnder(path.join(dir, entry.name), rel + "/"));
    else if (!isCopy(rel) && !INLINED.has(rel)) out.push(rel);
  }
  return out;
}

const words = Object.fromEntries(LANGUAGES.map((l) => [l, JSON.parse(fs.readFileSync(path.join(ROOT, "content", l, "page.json"), "utf8"))]));
// The splash draws the intro's bleed artwork (the same picture carried on past its box), let
// overflow its box to every edge, as the app's first frame fills the room beside the stage.
const intro = fs.readFileSync(path.join(ROOT, "assets/intro@bleed.svg"), "utf8")
  .replace(/<\?xml[^>]*>\s*/, "")
  .replace(/<svg\b([^>]*?)\s(width|height)="[^"]*"/g, "<svg$1")
  .replace(/<svg\b([^>]*?)\s(width|height)="[^"]*"/g, "<svg$1")
  .replace("<svg", '<svg aria-hidden="true" focusable="false"')
  .trim();
// The intro as the app embeds it, for the page's worker to rasterise while the wasm downloads.
const introSource = fs.readFileSync(path.join(ROOT, "assets/intro.svg"), "utf8");
const introSize = (attribute) => Number((introSource.match(new RegExp(`<svg\\b[^>]*\\s${attribute}="([0-9.]+)"`)) || [])[1]);
const introForWorker = { file: "assets/intro.svg", svg: introSource, width: introSize("width"), height: introSize("height") };
const template = fs.readFileSync(path.join(from, "index.html"), "utf8");
const css = fs.readFileSync(path.join(from, "page.css"), "utf8").trim();

// The version: every file the app is made of, the page's sources among them.
const files = filesUnder(to);
const hash = crypto.createHash("sha256");
for (const f of files) hash.update(f).update(fs.readFileSync(path.join(to, f)));
for (const part of [template, css, intro, JSON.stringify(words), JSON.stringify(faces), fs.readFileSync(path.join(from, "sw.js"))]) hash.update(part);
const version = hash.digest("hex").slice(0, 16);

const escapeAttribute = (s) => s.replace(/&/g, "&amp;").replace(/"/g, "&quot;").replace(/</g, "&lt;");
const fill = {
  "@VERSION@": version,
  "@WASM_BYTES@": String(fs.statSync(path.join(to, "matchdial.wasm")).size),
  "@WORDS@": JSON.stringify(words).replace(/</g, "\\u003c"),
  "@FACES@": JSON.stringify(faces),
  "@DESCRIPTION@": escapeAttribute(words.en.description),
  "@PAGE_CSS@": css,
  "@INTRO_SVG@": intro,
  "@INTRO@": JSON.stringify(introForWorker).replace(/</g, "\\u003c"),
};
const page = template.replace(/@[A-Z_]+@/g, (k) => {
  if (!(k in fill)) throw new Error(`index.html: nothing to put in ${k}`);
  return fill[k];
});
fs.writeFileSync(path.join(to, "index.html"), page);

// What the worker keeps: [path, sha-256, the address the page fetches it at, fetched late].
const sha = (file) => crypto.createHash("sha256").update(fs.readFileSync(path.join(to, file))).digest("hex");
// The fallback faces are hundreds of files: the worker checks them against their manifest's
// hashes, the manifest against its own here.
const listed = (f) => !isFallback(f) || f === "fallback/manifest.json";
const kept = ["index.html", ...files.filter(listed)].map((f) =>
  [f, sha(f), f === "index.html" ? "./" : VERSIONED.has(f) || isLate(f) || f.startsWith(CUT + "/") ? `${f}?v=${version}` : f, isLate(f)]);
const worker = fs.readFileSync(path.join(from, "sw.js"), "utf8")
  .replace("@VERSION@", version)
  .replace("@FILES@", JSON.stringify(kept, null, 2));
fs.writeFileSync(path.join(to, "sw.js"), worker);

// Precompressed copies beside every file, for a server that sends them to the browsers that
// take them (./dev web serve does). A copy that still holds the file's bytes is kept (the
// wasm's Brotli takes seconds) and only dated just after the file, so that it reads as current.
const compressors = [
  [".gz", (b) => zlib.gzipSync(b, { level: 9 }), zlib.gunzipSync],
  [".br", (b) => zlib.brotliCompressSync(b, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: b.length } }),
    zlib.brotliDecompressSync],
];
function precompress(file) {
  const bytes = fs.readFileSync(file);
  const st = fs.statSync(file);
  for (const [ext, pack, unpack] of compressors) {
    const copy = file + ext;
    let current = false;
    try {
      current = unpack(fs.readFileSync(copy)).equals(bytes);
    } catch (e) {
      current = false;
    }
    if (!current) fs.writeFileSync(copy, pack(bytes));
    fs.utimesSync(copy, st.atimeMs / 1000, (st.mtimeMs + 1) / 1000);
  }
}
for (const f of [...files.filter((f) => !isFallback(f)), "index.html", "sw.js"]) precompress(path.join(to, f));
// Copies whose file is gone (a file no longer shipped) go too.
(function dropOrphans(dir) {
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) dropOrphans(p);
    else if (isCopy(e.name) && !fs.existsSync(p.slice(0, -3))) fs.rmSync(p);
  }
})(to);
console.log(`site: ${kept.length} files, version ${version}`);
