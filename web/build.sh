#!/usr/bin/env bash
# Builds the browser site into build/web (the libraries' prefix first, once per machine,
# under $MATCHDIAL_WEB_DEPS, default the user's cache folder outside any checkout, so every
# checkout shares it). Run from anywhere; ./dev web calls it.
# Exits 77 when emscripten is missing (the tests then skip; ./dev installs it).
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v emcmake >/dev/null 2>&1; then
  echo "web: emscripten is not installed (./dev web installs it)" >&2
  exit 77
fi
source web/emsdk_env.sh
deps="${MATCHDIAL_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/matchdial/web-deps}"
prefix=$(web/build_deps.sh "$deps" | tail -1)
mkdir -p build
# One build of the site at a time (./dev web and the tests' set-up may meet).
exec 8>build/.web-build.lock
flock 8
emcmake cmake -S web -B build/web-build -DCMAKE_BUILD_TYPE=Release -DMATCHDIAL_WEB_PREFIX="$prefix" \
  -DSITE="$PWD/build/web" -DFACE_CACHE="$deps/fallback-faces" \
  -DFACE_JOBS="${MATCHDIAL_JOBS:-$(nproc)}" >build/web-configure.log 2>&1 || { tail -30 build/web-configure.log >&2; exit 1; }
cmake --build build/web-build -j"${MATCHDIAL_JOBS:-8}" >build/web-build.log 2>&1 ||
  { grep -E 'error|Error' build/web-build.log | head -30 >&2; echo "web: the build failed (build/web-build.log)" >&2; exit 1; }
test -f build/web/index.html && test -f build/web/matchdial.wasm && test -f build/web/sw.js && test -f build/web-test/replay.html
echo "web: the site is in build/web"
