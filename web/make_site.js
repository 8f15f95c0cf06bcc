// Copies the page's files into the site and writes its service worker with the list of
// every file the app needs and a cache name that changes with their contents.
// Usage: node make_site.js SITE_SOURCES SITE
"use strict";
const fs = require("fs");
const path = require("path");
const crypto = require("crypto");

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
    } else if (rel !== "sw.js") {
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
console.log(`site: ${files.length + 1} files, version ${version}`);
