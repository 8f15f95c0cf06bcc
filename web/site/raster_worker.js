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
// The rasteriser is loaded for the first job that needs it: a worker that only reads what
// the browser drew leaves its thread to that.
let loading = false;
function loadRasteriser() {
  if (loading) return;
  loading = true;
  self.Module = {
    onRuntimeInitialized() {
      ready = true;
      for (const job of waiting.splice(0)) make(job);
    },
  };
  importScripts("matchdial_raster.js");
}
if (waiting.length > 0) loadRasteriser();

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

// A picture the page had the browser draw (`bitmap`, at least pw x ph; the top left kept), read
// into the app's layout: ARGB8888 words, whose bytes run B, G, R, A. Null where this browser
// cannot read one here; the job's SVG is then rasterised instead.
function readDrawn(job) {
  try {
    const canvas = new OffscreenCanvas(job.pw, job.ph);
    const context = canvas.getContext("2d", { willReadFrequently: true });
    context.drawImage(job.bitmap, 0, 0);
    const bytes = context.getImageData(0, 0, job.pw, job.ph).data;
    const words = new Uint32Array(bytes.buffer, bytes.byteOffset, job.pw * job.ph);
    let opaque = 1;
    for (let i = 0; i < words.length; i++) {
      const p = words[i];
      if (p >>> 24 !== 0xff) opaque = 0;
      words[i] = (p & 0xff00ff00) | ((p & 0xff) << 16) | ((p >>> 16) & 0xff);
    }
    return { ticket: job.ticket, w: job.pw, h: job.ph, opaque, pixels: bytes.buffer };
  } catch (e) {
    return null;
  } finally {
    if (typeof job.bitmap.close === "function") job.bitmap.close();
  }
}

function take(job) {
  const drawn = job.bitmap ? readDrawn(job) : null;
  if (drawn) postMessage(drawn, [drawn.pixels]);
  else if (ready) make(job);
  else {
    waiting.push(job);
    loadRasteriser();
  }
}

onmessage = (e) => take(e.data);
