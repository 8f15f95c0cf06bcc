#!/usr/bin/python3
# Cuts the fallback faces (platform/sdl/text/fallback_face_table.inc, the desktop's own list)
# into the files the site ships beside the app, fetched after the first frame by the names
# that need them: a small face whole, a large one (CJK, symbols) in pieces by blocks of code
# points, so that a name fetches the few pieces that hold its characters. Each face's pieces
# are kept in CACHE_DIR, keyed by the face file's hash and this script's, so only a changed
# face or recipe is cut again (a CJK face takes minutes of CPU).
# Usage: cut_fallback_faces.py TABLE CUT_COVERAGE OUT_DIR CACHE_DIR JOBS
#   CUT_COVERAGE: web/font_subset.js's coverage.json (the embedded faces and their whole files).
# Writes OUT_DIR/<face file> (whole) or OUT_DIR/<face file>/<first code point>.<ext> (pieces),
# a Brotli and a gzip copy beside each, the packages' copyright files, and OUT_DIR/manifest.json:
#   families: embedded face -> {whole: its whole file in the site, faces: its fallback faces in order}
#   faces:    face file -> [[shipped file, code point ranges, bytes, sha-256], ...]
#   whole:    whole file -> the code point ranges it has; licences: the copyright files
import gzip
import hashlib
import io
import json
import multiprocessing
import os
import re
import shutil
import sys
import tempfile

import brotli
from fontTools import subset
from fontTools.ttLib import TTFont

# Which faces go in pieces, and how: [first, last, code points a piece] (last - first + 1 for
# one piece), in the face's own order. A face no recipe names goes whole. Code points of a face
# outside its recipe's blocks are not shipped.
CJK = [
    [0x1100, 0x11FF, 0x100],      # Hangul jamo
    [0x2000, 0x2DFF, 0xE00],      # punctuation and symbols in CJK widths
    [0x2E80, 0x2FFF, 0x180],      # radicals
    [0x3000, 0x30FF, 0x100],      # CJK punctuation, hiragana, katakana
    [0x3100, 0x33FF, 0x300],      # bopomofo, compatibility jamo, enclosed and squared forms
    [0x3400, 0x4DBF, 0x400],      # extension A
    [0x4E00, 0x9FFF, 0x100],      # the unified ideographs: a name's characters
    [0xA000, 0xABFF, 0xC00],
    [0xAC00, 0xD7FF, 0x100],      # Hangul syllables
    [0xF900, 0xFAFF, 0x200],      # compatibility ideographs
    [0xFB00, 0xFFFF, 0x500],      # vertical and fullwidth forms
    [0x1F100, 0x1F2FF, 0x200],    # enclosed letters and ideographs
    [0x20000, 0x3FFFF, 0x2000],   # extensions B and after
]
SYMBOLS = [
    [0x2000, 0x2BFF, 0x100],      # arrows, symbols, dingbats (the hearts among them)
    [0x1F000, 0x1FAFF, 0x100],    # emoji
]
# [file name, blocks, layout features kept]. Horizontal names need none of a CJK face's
# substitutions, whose closure would add 40 % to its glyphs.
RECIPES = [(re.compile(r"CJK.*\.ttc$"), CJK, ["kern"]), (re.compile(r"^Symbola"), SYMBOLS, ["*"])]


def table(path):
    faces, families = [], {}
    for line in open(path, encoding="utf-8"):
        m = re.match(r'FALLBACK_FACE\((\w+), "([^"]+)", (\d+), "([^"]+)", "([^"]+)"\)', line)
        if m:
            faces.append({"list": m[1], "file": m[2], "index": int(m[3]), "folder": m[4], "package": m[5]})
        m = re.match(r'FALLBACK_FAMILY\("([^"]+)", (\w+)\)', line)
        if m:
            families[m[1]] = m[2]
    if not faces or not families:
        sys.exit(f"{path}: no FALLBACK_FACE or FALLBACK_FAMILY lines")
    return faces, families


def installed(face):
    for data in os.environ.get("XDG_DATA_DIRS", "/usr/local/share:/usr/share").split(":"):
        p = os.path.join(data, "fonts", face["folder"], face["file"])
        if data and os.path.isfile(p):
            return p
    sys.exit(f"fallback face {face['file']} is not installed (Debian's {face['package']}; ./dev installs it)")


def ranges(code_points):
    out = []
    for c in sorted(code_points):
        if out and c == out[-1][1] + 1:
            out[-1][1] = c
        else:
            out.append([c, c])
    return out


def cut_piece(task):
    source, index, wanted, features, out = task
    font = TTFont(source, fontNumber=index, lazy=True, recalcBBoxes=False, recalcTimestamp=False)
    options = subset.Options()
    options.layout_features = features
    options.notdef_outline = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=wanted)
    subsetter.subset(font)
    font.save(out)
    return compressed(out)


def compressed(path):
    data = open(path, "rb").read()
    open(path + ".br", "wb").write(brotli.compress(data, quality=11))
    open(path + ".gz", "wb").write(gzip.compress(data, compresslevel=9, mtime=0))
    return path


def file_hash(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def pieces_of(face, source, recipe, features, cache, pool):
    """The face's pieces in the cache (cut now when not there yet): [(name, code points)]."""
    key = hashlib.sha256((file_hash(source) + file_hash(__file__) + str(face["index"])).encode()).hexdigest()[:20]
    folder = os.path.join(cache, f"{face['file']}-{face['index']}-{key}")
    listing = os.path.join(folder, "pieces.json")
    if os.path.isfile(listing):
        return folder, json.load(open(listing))
    cmap = TTFont(source, fontNumber=face["index"], lazy=True).getBestCmap()
    ext = os.path.splitext(source)[1].replace(".ttc", ".otf")
    plan = []
    for first, last, size in recipe:
        for lo in range(first, last + 1, size):
            wanted = [c for c in range(lo, min(lo + size, last + 1)) if c in cmap]
            if wanted:
                plan.append((f"{lo:04x}{ext}", wanted))
    os.makedirs(cache, exist_ok=True)
    work = tempfile.mkdtemp(dir=cache, prefix=".cutting-")
    tasks = [(source, face["index"], wanted, features, os.path.join(work, name)) for name, wanted in plan]
    pool.map(cut_piece, tasks, chunksize=1)
    # A piece is told by the first and last code point it has: what lies between and is not
    # in it is a character the face lacks anyway.
    listed = [[name, [[wanted[0], wanted[-1]]]] for name, wanted in plan]
    json.dump(listed, open(os.path.join(work, "pieces.json"), "w"))
    try:
        os.rename(work, folder)
    except OSError:  # another checkout cut the same face meanwhile
        shutil.rmtree(work, ignore_errors=True)
    return folder, listed


def main():
    if len(sys.argv) != 6:
        sys.exit("usage: cut_fallback_faces.py TABLE CUT_COVERAGE OUT_DIR CACHE_DIR JOBS")
    table_path, coverage_path, out, cache, jobs = sys.argv[1:]
    faces, families = table(table_path)
    coverage = json.load(open(coverage_path))
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    manifest = {"families": {}, "faces": {}, "whole": {}, "licences": []}
    with multiprocessing.Pool(max(1, int(jobs))) as pool:
        for face in faces:
            if face["file"] in manifest["faces"]:
                continue
            source = installed(face)
            recipe, features = next(((r, f) for pattern, r, f in RECIPES if pattern.search(face["file"])), (None, None))
            files = []
            if recipe is None:
                shipped = os.path.join(out, face["file"])
                shutil.copyfile(source, shipped)
                compressed(shipped)
                cmap = TTFont(source, fontNumber=face["index"], lazy=True).getBestCmap()
                files.append((face["file"], shipped, ranges(cmap)))
            else:
                folder, listed = pieces_of(face, source, recipe, features, cache, pool)
                shutil.copytree(folder, os.path.join(out, face["file"]), ignore=shutil.ignore_patterns("pieces.json"))
                for name, covered in listed:
                    files.append((f"{face['file']}/{name}", os.path.join(out, face["file"], name), covered))
            manifest["faces"][face["file"]] = [[rel, covered, os.path.getsize(p), file_hash(p)] for rel, p, covered in files]
            licence = f"{face['package']}.copyright"
            if licence not in manifest["licences"]:
                shutil.copyfile(f"/usr/share/doc/{face['package']}/copyright", os.path.join(out, licence))
                manifest["licences"].append(licence)
    # For each embedded face: its whole file (the page fetches the whole faces when one of
    # them has a character the cut lacks) and, after it, its fallback faces in order.
    for name, whole in coverage["faces"].items():
        shipped = "fonts/" + os.path.basename(whole)
        if shipped not in manifest["whole"]:
            manifest["whole"][shipped] = ranges(TTFont(whole, lazy=True).getBestCmap())
        listed = families.get(name, families.get("body"))
        manifest["families"][name] = {"whole": shipped, "faces": [f["file"] for f in faces if f["list"] == listed]}
    with open(os.path.join(out, "manifest.json"), "w") as f:
        json.dump(manifest, f, separators=(",", ":"))
    shipped = [p for entries in manifest["faces"].values() for p in entries]
    print(f"fallback faces: {len(shipped)} files, {sum(p[2] for p in shipped)} bytes")


if __name__ == "__main__":
    main()
