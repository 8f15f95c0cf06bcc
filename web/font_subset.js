// Cuts the embedded typefaces down for the browser build: to the characters the app's own
// texts use and the scripts a typed name most often needs (Latin with Latin-1 and Latin
// Extended-A, Greek, Cyrillic, and the marks a name may carry), every layout feature kept.
// The whole faces go beside the site and are fetched once a name needs more. The legacy
// `kern` table is left out: the app shapes without a script, so the whole faces kern by their
// default script's GPOS lookups, and a cut face that lost those must not fall back to `kern`.
// Usage: node font_subset.js OUT_DIR NAME=FONT_FILE...
// Writes OUT_DIR/NAME.ttf for each, and OUT_DIR/coverage.json: the code point ranges every
// cut face holds and which whole file each name comes from.
"use strict";
const fs = require("fs");
const path = require("path");
const { execFileSync } = require("child_process");

const [out, ...entries] = process.argv.slice(2);
if (!out || !entries.length || entries.some((e) => !/^[\w.-]+=.+$/.test(e))) {
  console.error("usage: node font_subset.js OUT_DIR NAME=FONT_FILE...");
  process.exit(2);
}
const ROOT = path.resolve(__dirname, "..");

// Always kept, whatever the content says.
const SCRIPTS = [
  [0x0000, 0x007f],  // Basic Latin
  [0x00a0, 0x017f],  // Latin-1 Supplement, Latin Extended-A
  [0x0300, 0x036f],  // combining marks
  [0x0370, 0x03ff],  // Greek
  [0x0400, 0x04ff],  // Cyrillic
  [0x2000, 0x206f],  // general punctuation (the ellipsis of a cut name among it)
  [0x20a0, 0x20cf],  // currency signs
  [0x25cc, 0x25cc],  // the dotted circle a shaper puts under a lone mark
  [0xfffd, 0xfffd],  // the replacement character
];

// Every character of the app's texts (the page's own words are the browser's to draw).
function contentCharacters() {
  const found = new Set();
  const walk = (v) => {
    if (typeof v === "string") for (const ch of v) found.add(ch.codePointAt(0));
    else if (v && typeof v === "object") for (const [k, x] of Object.entries(v)) { walk(k); walk(x); }
  };
  const visit = (dir) => {
    for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
      const p = path.join(dir, e.name);
      if (e.isDirectory()) visit(p);
      else if (e.name.endsWith(".json") && e.name !== "page.json") walk(JSON.parse(fs.readFileSync(p, "utf8")));
    }
  };
  visit(path.join(ROOT, "content"));
  return found;
}

function merged(ranges) {
  const sorted = [...ranges].sort((a, b) => a[0] - b[0]);
  const outRanges = [];
  for (const [lo, hi] of sorted) {
    const last = outRanges[outRanges.length - 1];
    if (last && lo <= last[1] + 1) last[1] = Math.max(last[1], hi);
    else outRanges.push([lo, hi]);
  }
  return outRanges;
}

const ranges = merged([...SCRIPTS, ...[...contentCharacters()].map((c) => [c, c])]);
const unicodes = ranges.map(([lo, hi]) => (lo === hi ? `U+${lo.toString(16)}` : `U+${lo.toString(16)}-${hi.toString(16)}`)).join(",");
fs.mkdirSync(out, { recursive: true });
const faces = {};
for (const entry of entries) {
  const [name, file] = [entry.slice(0, entry.indexOf("=")), entry.slice(entry.indexOf("=") + 1)];
  execFileSync("pyftsubset", [file, `--unicodes=${unicodes}`, "--layout-features=*", "--notdef-outline",
    "--name-IDs=*", "--name-legacy", "--name-languages=*", `--output-file=${path.join(out, name)}`], { stdio: ["ignore", "ignore", "pipe"] });
  faces[path.basename(name, ".ttf")] = file;
}
fs.writeFileSync(path.join(out, "coverage.json"), JSON.stringify({ ranges, faces }, null, 1) + "\n");
