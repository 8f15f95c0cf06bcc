// The app icon made for masks (a circle, a squircle, a rounded square): the background
// fills the whole square, and the gauge is drawn smaller, inside the central circle of 80 %
// that every mask keeps. The rim of the rounded icon is left out; a mask cuts its own shape.
// Usage: node maskable_icon.js ICON.svg OUT.svg
"use strict";
const fs = require("fs");

const [from, to] = process.argv.slice(2);
if (!from || !to) {
  console.error("usage: node maskable_icon.js ICON.svg OUT.svg");
  process.exit(2);
}
const svg = fs.readFileSync(from, "utf8");
const size = Number((svg.match(/viewBox="0 0 (\d+(?:\.\d+)?) /) || [])[1]);
const split = svg.indexOf("</defs>") + "</defs>".length;
const head = svg.slice(0, split);
const lines = svg.slice(split).replace("</svg>", "").split("\n").map((l) => l.trim()).filter(Boolean);
// The background: the first rectangle (its corners squared) and the rays of light over it.
const background = [];
const artwork = [];
let seenBackground = false;
for (const line of lines) {
  if (!seenBackground && line.startsWith("<rect")) {
    background.push(line.replace(/\s+rx="[^"]*"/, ""));
    seenBackground = true;
  } else if (line.startsWith("<rect") && /fill="none"/.test(line)) {
    // the rounded rim
  } else if (artwork.length === 0 && /fill="url\(#r2\)"/.test(line)) {
    background.push(line);
  } else {
    artwork.push(line);
  }
}
if (!size || !seenBackground || !artwork.length) {
  console.error(`maskable_icon: ${from} is not laid out as the app icon is`);
  process.exit(1);
}
// The gauge's outer ring reaches 213 of 256: at 0.88 it stays inside the safe circle (205).
const scale = 0.88;
const c = size / 2;
const out = [head, ...background, `<g transform="translate(${c} ${c}) scale(${scale}) translate(${-c} ${-c})">`, ...artwork, "</g>", "</svg>", ""];
fs.writeFileSync(to, out.join("\n"));
