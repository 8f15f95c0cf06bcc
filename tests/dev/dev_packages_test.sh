#!/usr/bin/env bash
# ./dev asks apt for the packages its command needs and no others: `run` for the desktop
# app's alone, `check` for those and the tests', never the browser's. apt-get, dpkg-query,
# cmake and ctest are stand-ins on PATH that record what they are asked.
#   tests/dev/dev_packages_test.sh SOURCE_DIR
set -euo pipefail
src="${1:?usage: dev_packages_test.sh SOURCE_DIR}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"
for tool in apt-get cmake ctest; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\n' "$tool" "$work" >"$work/bin/$tool"
done
# Every package is missing.
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\n[ "$1" = -u ] && echo 0 || exec /usr/bin/id "$@"\n' >"$work/bin/id"
chmod +x "$work/bin"/*

browser="emscripten nodejs dpkg-dev chromium fonttools optipng"
fail=0
# command | packages that must be asked for | packages that must not
while IFS='|' read -r command wanted unwanted; do
  : >"$work/calls"
  (cd "$src" && env -u DISPLAY -u WAYLAND_DISPLAY PATH="$work/bin:$PATH" ./dev $command >/dev/null 2>&1) || true
  asked=$(grep '^apt-get install' "$work/calls" || true)
  for p in $wanted; do
    case " $asked " in *" $p "*) ;; *) echo "./dev $command did not ask for $p: $asked"; fail=1 ;; esac
  done
  for p in $unwanted; do
    case " $asked " in *" $p "*) echo "./dev $command asked for $p: $asked"; fail=1 ;; esac
  done
done <<EOF2
run|cmake libsdl2-dev libsqlite3-dev fonts-dejavu-core|libgtest-dev clang xvfb xdotool $browser
check|cmake libsdl2-dev libgtest-dev|$browser
EOF2
# ./dev run builds the window app alone.
: >"$work/calls"
(cd "$src" && env -u DISPLAY -u WAYLAND_DISPLAY PATH="$work/bin:$PATH" ./dev run >/dev/null 2>&1) || true
if ! grep -q -- '--build build/release .*--target matchdial$' "$work/calls"; then
  echo "./dev run did not build the window app alone:"; grep '^cmake' "$work/calls"; fail=1
fi
[ "$fail" -eq 0 ] && echo "dev_packages_test: every command asks for its own packages"
exit "$fail"
