#!/usr/bin/env bash
# Builds SDL2, freetype, HarfBuzz, SDL2_image, SDL2_ttf, utf8proc and fribidi for the browser from Debian's source packages
# into one static prefix. Emscripten's own ports need the network, and Debian's copy of
# emscripten has none, so the libraries come from the same sources as the desktop ones.
# Usage: web/build_deps.sh DEPS_DIR   (prints the prefix on the last line of its output)
set -euo pipefail
deps="${1:?usage: build_deps.sh DEPS_DIR}"
# Absolute, since apt reads a relative configuration path as one under /etc/apt.
mkdir -p "$deps"
deps="$(cd "$deps" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/emsdk_env.sh"

# Upstream versions in bookworm; the prefix is keyed by them and by the recipe.
SDL2_VERSION=2.26.5
FREETYPE_VERSION=2.12.1
SDL2_IMAGE_VERSION=2.6.3
SDL2_TTF_VERSION=2.20.1
HARFBUZZ_VERSION=6.0.0
UTF8PROC_VERSION=2.8.0
FRIBIDI_VERSION=1.0.8
# Raise when the build options below (or web/freetype_modules.h) change, so every machine builds afresh.
RECIPE=3
key="sdl2-${SDL2_VERSION}_ft-${FREETYPE_VERSION}_hb-${HARFBUZZ_VERSION}_img-${SDL2_IMAGE_VERSION}_ttf-${SDL2_TTF_VERSION}_utf8proc-${UTF8PROC_VERSION}_em-$(emcc -dumpversion)_r${RECIPE}"
prefix="$deps/prefix-$key"
# A library added later is built into a prefix made before it, beside what is there, so the
# libraries of the key are not built again for it.
later="fribidi-$FRIBIDI_VERSION"
ready() { [ -f "$prefix/.complete" ] && [ -f "$prefix/.built-$later" ]; }
if ready; then
  echo "$prefix"
  exit 0
fi

# Another worktree may be building the same prefix: one builder at a time.
exec 9>"$deps/.lock"
flock 9
if ready; then
  echo "$prefix"
  exit 0
fi

work="$deps/work-$key"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache" "$work/src" "$prefix"

# A private apt configuration with a deb-src entry, so the machine's own sources stay as they are.
echo "deb-src http://deb.debian.org/debian bookworm main" >"$work/apt/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache")
if [ ! -f "$work/src/.fetched" ]; then
  echo "build_deps: fetching the source packages" >&2
  apt-get "${apt_opts[@]}" update -qq
  (cd "$work/src" && apt-get "${apt_opts[@]}" source libsdl2 freetype harfbuzz libsdl2-image libsdl2-ttf utf8proc fribidi) \
    >"$work/fetch.log" 2>&1 || { tail -20 "$work/fetch.log" >&2; exit 1; }
  touch "$work/src/.fetched"
fi

src_dir() { # the extracted source folder of a package at the upstream version wanted
  local d="$work/src/$1-$2"
  [ -d "$d" ] || { echo "build_deps: no source folder $d (bookworm's version changed?)" >&2; exit 1; }
  echo "$d"
}

jobs="${MATCHDIAL_JOBS:-8}"
build() { # NAME SOURCE_DIR CMAKE_OPTIONS...
  local name="$1" src="$2"
  shift 2
  [ -f "$prefix/.built-$name" ] && return 0
  echo "build_deps: building $name" >&2
  emcmake cmake -S "$src" -B "$work/build-$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.configure.log" 2>&1 ||
    { tail -40 "$work/$name.configure.log" >&2; exit 1; }
  cmake --build "$work/build-$name" -j"$jobs" >"$work/$name.build.log" 2>&1 ||
    { tail -40 "$work/$name.build.log" >&2; exit 1; }
  cmake --install "$work/build-$name" >/dev/null
  touch "$prefix/.built-$name"
}

# Every byte of these three comes over the wire before the first frame, so they are built for
# size (the pixels are the same: wasm's arithmetic does not change with the optimiser). SDL2
# without the subsystems the app never opens (joystick, haptic, HID, sensor, power).
small="-Os -DNDEBUG"
build sdl2 "$(src_dir libsdl2 "$SDL2_VERSION+dfsg")" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_DISKAUDIO=OFF \
  "-DCMAKE_C_FLAGS_RELEASE=$small"
# FreeType with only the modules our faces use (web/freetype_modules.h).
build freetype "$(src_dir freetype "$FREETYPE_VERSION+dfsg")" \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON "-DCMAKE_C_FLAGS=-DFT_CONFIG_MODULES_H='\"$here/freetype_modules.h\"'" \
  "-DCMAKE_C_FLAGS_RELEASE=$small"
# Text is shaped as on the desktop, whose SDL2_ttf uses HarfBuzz (kerning, marks, every
# script's shaper and its fallbacks). HB_LEAN and HB_NO_AAT drop what shaping through FreeType
# never reaches: Apple's AAT tables, HarfBuzz's own outlines, colour, drawing, variations,
# vertical text, font names and metrics, and the buffer's debugging aids.
build harfbuzz "$(src_dir harfbuzz "$HARFBUZZ_VERSION+dfsg")" \
  -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GRAPHITE2=OFF \
  -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF "-DCMAKE_CXX_FLAGS=-DHB_NO_MT -DHB_LEAN -DHB_NO_AAT" \
  "-DCMAKE_CXX_FLAGS_RELEASE=$small"
build sdl2_image "$(src_dir libsdl2-image "$SDL2_IMAGE_VERSION+dfsg")" \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON
build sdl2_ttf "$(src_dir libsdl2-ttf "$SDL2_TTF_VERSION+dfsg")" \
  -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF

build utf8proc "$(src_dir utf8proc "$UTF8PROC_VERSION")" -DUTF8PROC_ENABLE_TESTING=OFF

# fribidi builds with autotools: its library alone, static. The tarball's config.sub predates
# emscripten's triplet, so a 32-bit Linux host stands in (configure only needs to know it
# cross-compiles), and make is kept from regenerating the build files the tarball carries.
if [ ! -f "$prefix/.built-$later" ]; then
  echo "build_deps: building fribidi" >&2
  src="$(src_dir fribidi "$FRIBIDI_VERSION")"
  keep=(ACLOCAL=: AUTOCONF=: AUTOMAKE=: AUTOHEADER=:)
  (cd "$src" && emconfigure ./configure --host=i686-pc-linux-gnu --prefix="$prefix" --disable-shared --enable-static) \
    >"$work/fribidi.configure.log" 2>&1 || { tail -40 "$work/fribidi.configure.log" >&2; exit 1; }
  (cd "$src" && emmake make -C lib -j"$jobs" "${keep[@]}" && emmake make -C lib install "${keep[@]}" &&
    make install-pkgconfigDATA "${keep[@]}") >"$work/fribidi.build.log" 2>&1 ||
    { tail -40 "$work/fribidi.build.log" >&2; exit 1; }
  touch "$prefix/.built-$later"
fi

touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
