// Makes the app's pictures away from the page's thread: SVG text in, pixels out, with the
// rasteriser the app is built with (matchdial_raster.wasm, beside this file).
"use strict";
const waiting = [];
let ready = false;
// A job in the address's fragment is begun as soon as the rasteriser is in: a message from a
// page whose thread is busy starting the app would wait for it.
if (self.location.hash.length > 1) {
  try {
    const job = JSON.parse(decodeURIComponent(self.location.hash.slice(1)));
    waiting.push({ ...job, svg: new TextEncoder().encode(job.svg) });
  } catch (e) {
    postMessage({ ticket: 0, w: 0 });
  }
}
self.Module = {
  onRuntimeInitialized() {
    ready = true;
    for (const job of waiting.splice(0)) make(job);
  },
};
importScripts("matchdial_raster.js");

function make(job) {
  const svg = Module._malloc(job.svg.length);
  Module.HEAPU8.set(job.svg, svg);
  const made = Module._md_raster(svg, job.svg.length, job.naturalW, job.naturalH, job.pw, job.ph);
  Module._free(svg);
  if (!made) {
    postMessage({ ticket: job.ticket, w: 0 });
    return;
  }
  const at = made >> 2;
  const w = Module.HEAP32[at], h = Module.HEAP32[at + 1], opaque = Module.HEAP32[at + 2], pixels = Module.HEAP32[at + 3];
  const copy = Module.HEAPU8.slice(pixels, pixels + w * h * 4);
  Module._md_raster_free(made);
  postMessage({ ticket: job.ticket, w: w, h: h, opaque: opaque, pixels: copy.buffer }, [copy.buffer]);
}

onmessage = (e) => (ready ? make(e.data) : waiting.push(e.data));
