#!/usr/bin/env bash
# The performance table: whole-process figures (start-up, peak memory) measured here against
# the bare SDL2 program, in-process figures from matchdial_bench, all printed as one
# Markdown table with the command that reproduces each row.
#   bench/run.sh BUILD_DIR [matchdial_bench options, e.g. --benchmark_filter=REGEX]
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:?usage: bench/run.sh BUILD_DIR [matchdial_bench options]}"
shift
for tool in matchdial matchdial_bench bench_floor bench_process bench_window; do
  if [ ! -x "$build/$tool" ]; then
    echo "bench: $build/$tool is missing (configure a Release tree, or pass -DMATCHDIAL_BENCH=ON)" >&2
    exit 1
  fi
done

# No window shows anywhere: SDL's dummy video driver presents into a surface in memory.
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
RUNS="${BENCH_RUNS:-21}"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

rows="$scratch/rows.tsv"
: >"$rows"
row() { # title figure against ratio goal verdict command
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$@" >>"$rows"
}
# The value after KEY in bench_process's "median_ms X min_ms Y peak_kb Z".
field() { awk -v k="$1" '{ for (i = 1; i < NF; i++) if ($i == k) print $(i + 1) }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2fx", a / b }'; }
ms() { awk -v v="$1" 'BEGIN { printf "%.1f ms", v }'; }
within() { awk -v a="$1" -v b="$2" -v g="$3" 'BEGIN { print (a <= g * b) ? "ok" : "MISSED" }'; }

floor_cmd="$build/bench_process $RUNS $build/bench_floor"
floor=$($floor_cmd)
floor_ms=$(field median_ms <<<"$floor")
floor_kb=$(field peak_kb <<<"$floor")

# Start-up: process start to the first frame presented, then straight out; cold, each run
# from a data folder emptied before it.
startup_row() { # title floor-ms goal shown-prefix [env...]
  local title=$1 against=$2 goal=$3 shown=$4 app app_ms
  shift 4
  local cmd="$build/bench_process $RUNS --fresh $scratch/data $build/matchdial --exit-after-first-frame --data-dir $scratch/data"
  if app=$(env "$@" $cmd 2>/dev/null); then
    app_ms=$(field median_ms <<<"$app")
    row "$title" "$(ms "$app_ms")" "$(ms "$against") bare SDL2 program" "$(ratio "$app_ms" "$against")" \
      "<= ${goal}x floor" "$(within "$app_ms" "$against" "$goal")" \
      "$shown $build/bench_process $RUNS --fresh DIR $build/matchdial --exit-after-first-frame --data-dir DIR; $shown $build/bench_process $RUNS $build/bench_floor"
  else
    row "$title" "error: the app did not start" "$(ms "$against") bare SDL2 program" "-" "<= ${goal}x floor" "MISSED" "$shown"
  fi
}
startup_row "start-up to first frame, cold, dummy driver" "$floor_ms" 2 "SDL_VIDEODRIVER=$SDL_VIDEODRIVER"

# The same in a real X11 window, on a virtual X server of its own.
if command -v Xvfb >/dev/null 2>&1; then
  exec {displayfd}<> <(:)
  Xvfb -displayfd "$displayfd" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill "$xvfb_pid" 2>/dev/null; rm -rf "$scratch"' EXIT
  read -r -t 10 display <&"$displayfd" || display=""
  if [ -n "$display" ]; then
    x11=(SDL_VIDEODRIVER=x11 DISPLAY=":$display")
    x11_floor=$(env "${x11[@]}" $floor_cmd 2>/dev/null | field median_ms || true)
    if [ -n "$x11_floor" ]; then
      startup_row "start-up to first frame, cold, X11 window (Xvfb)" "$x11_floor" 1.3 "SDL_VIDEODRIVER=x11 DISPLAY=:N" "${x11[@]}"
    fi
    # The results screen with its swipe hint in the window, for 4 s: the whole process's
    # processor time (every thread, the OpenGL driver's included) against one core.
    window_title="core share in a real X11 window (Xvfb): results, swipe hint running"
    if window=$(env "${x11[@]}" "$build/bench_window" 4 2>/dev/null); then
      share=$(field cpu_share <<<"$window")
      renderer=${window#*renderer }
      row "$window_title" "$(awk -v s="$share" 'BEGIN { printf "%.1f %%", s * 100 }')" "one core ($renderer)" \
        "$(awk -v s="$share" 'BEGIN { printf "%.3fx", s }')" "<= 10 % of a core" \
        "$(awk -v s="$share" 'BEGIN { print (s <= 0.1) ? "ok" : "MISSED" }')" "SDL_VIDEODRIVER=x11 DISPLAY=:N $build/bench_window 4"
    else
      row "$window_title" "error: no window" "one core" "-" "<= 10 % of a core" "MISSED" "SDL_VIDEODRIVER=x11 DISPLAY=:N $build/bench_window 4"
    fi
  fi
else
  row "start-up to first frame, cold, X11 window (Xvfb)" "n/a (Xvfb is not installed)" "-" "-" "<= 1.3x floor" "-" "./dev bench installs it"
fi

# Peak memory: one replay through every screen, once as the core alone and once with each
# screen drawn at the stage's full size.
memory_row() { # title script shown-command [--shots]
  local dir="$scratch/memory$#" out kb
  mkdir -p "$dir/data" "$dir/shots"
  local cmd="$build/bench_process 3 $build/matchdial replay $2 --data-dir $dir/data"
  [ -n "${4:-}" ] && cmd="$cmd --shots $dir/shots"
  if out=$($cmd 2>/dev/null); then
    kb=$(field peak_kb <<<"$out")
    row "$1" "$((kb / 1024)) MiB" "$((floor_kb / 1024)) MiB bare SDL2 program" "$(ratio "$kb" "$floor_kb")" \
      "<= 3x floor" "$(within "$kb" "$floor_kb" 3)" "$3; $floor_cmd"
  else
    row "$1" "error: the replay failed" "$((floor_kb / 1024)) MiB bare SDL2 program" "-" "<= 3x floor" "MISSED" "$3"
  fi
}
grep -v '^shot ' bench/every_screen.txt >"$scratch/core.txt"
memory_row "peak memory, replay of every screen" "$scratch/core.txt" \
  "grep -v '^shot ' bench/every_screen.txt >CORE.txt; $build/bench_process 3 $build/matchdial replay CORE.txt"
memory_row "peak memory, replay of every screen, each drawn" bench/every_screen.txt \
  "$build/bench_process 3 $build/matchdial replay bench/every_screen.txt --shots DIR" --shots

"$build/matchdial_bench" "$@" >>"$rows"

# The browser's rows, measured in headless chromium against the site ./dev web builds.
if [ -f build/web/index.html ] && [ -d web/node_modules ]; then
  node web/bench.js >>"$rows" || row "browser rows" "error: web/bench.js failed" "-" "-" "-" "MISSED" "node web/bench.js"
else
  row "browser rows" "n/a (the site is not built)" "-" "-" "-" "-" "./dev web; node web/bench.js"
fi

cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo 2>/dev/null || true)
mem=$(awk '/^MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo 2>/dev/null || true)
echo "Machine: ${cpu:-unknown CPU}, $(nproc) cores, ${mem:-unknown memory}, $(uname -sr), SDL video driver '$SDL_VIDEODRIVER'."
echo
echo "| row | figure | against | ratio | goal | verdict | command |"
echo "|---|---|---|---|---|---|---|"
# A "|" inside a cell would end it.
awk -F'\t' '{ for (i = 1; i <= NF; i++) gsub(/\|/, "\\|", $i)
  printf "| %s | %s | %s | %s | %s | %s | `%s` |\n", $1, $2, $3, $4, $5, $6, $7 }' "$rows"
