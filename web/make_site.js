// Copies the page's files into the site and writes its service worker with the list of
// every file the app needs and a cache name that changes with their contents.
// Usage: node make_site.js SITE_SOURCES SITE
"use strict";
const fs = require("fs");
const path = require("path");
const crypto = require("crypto");
const zlib = require("zlib");

const [from, to] = process.argv.slice(2);
if (!from || !to) {
  console.error("usage: node make_site.js SITE_SOURCES SITE");
  process.exit(2);
}
for (const name of fs.readdirSync(from)) {
  if (name !== "sw.js") fs.copyFileSync(path.join(from, name), path.join(to, name));
}

// Every file of the app; the test pages stay out of the offline copy.
function filesUnder(dir, prefix = "") {
  const out = [];
  for (const entry of fs.readdirSync(dir, { withFileTypes: true }).sort((a, b) => a.name.localeCompare(b.name))) {
    const rel = prefix + entry.name;
    if (entry.isDirectory()) {
      if (rel !== "test") out.push(...filesUnder(path.join(dir, entry.name), rel + "/"));
    } else if (rel !== "sw.js" && !rel.endsWith(".gz") && !rel.endsWith(".br")) {
      out.push(rel);
    }
  }
  return out;
}
const files = filesUnder(to);
const hash = crypto.createHash("sha256");
for (const f of files) hash.update(f).update(fs.readFileSync(path.join(to, f)));
const version = hash.digest("hex").slice(0, 16);
const list = ["./", ...files.filter((f) => f !== "index.html")];
const worker = fs.readFileSync(path.join(from, "sw.js"), "utf8")
  .replace("@VERSION@", version)
  .replace("@FILES@", JSON.stringify(list, null, 2));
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
const isCopy = (f) => f.endsWith(".gz") || f.endsWith(".br");
function everyFile(dir) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? everyFile(path.join(dir, e.name)) : isCopy(e.name) ? [] : [path.join(dir, e.name)]);
}
for (const f of everyFile(to)) precompress(f);
console.log(`site: ${files.length + 1} files, version ${version}`);
