#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in a tree of their own and runs each on its seed
# corpus. New inputs go to the tree, never into the repository.
#   fuzz/run.sh [--short] [BUILD_DIR] [SECONDS]
#   --short   a fixed number of runs per target from a fixed seed, as the tests run it
#   SECONDS   otherwise, how long each target runs (default 60)
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
short=false
if [ "${1:-}" = "--short" ]; then short=true; shift; fi
build="${1:-$src/build/fuzz}"
seconds="${2:-60}"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: skipped: clang++ is not installed (./dev installs it)"
  exit 77
fi

targets=(engine_fuzz text_input_fuzz replay_fuzz store_fuzz)
# Runs per target in the short mode: each about half a minute on one core.
declare -A short_runs=([engine_fuzz]=50000 [text_input_fuzz]=30000 [replay_fuzz]=1500 [store_fuzz]=3000)
# The store's inputs are whole database files; the others are names, keys and scripts.
declare -A max_len=([engine_fuzz]=4096 [text_input_fuzz]=4096 [replay_fuzz]=4096 [store_fuzz]=20000)
# The store target writes a file per input: on a RAM disk when there is one, so that the
# flushes' syncs cost nothing.
scratch="${TMPDIR:-/tmp}"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch=/dev/shm; fi

# The short runs favour a quick build; the long ones a quick search.
if $short; then opt="-O0 -g"; else opt="-O1 -g"; fi
CC=clang CXX=clang++ cmake -S "$src" -B "$build" -DMATCHDIAL_FUZZ=ON -DMATCHDIAL_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="$opt" >"$build.configure.log" 2>&1 ||
  { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" --target "${targets[@]}" >"$build.build.log" 2>&1 ||
  { tail -50 "$build.build.log"; exit 1; }

# Each target's search, in parallel; they share nothing but the machine.
pids=()
for t in "${targets[@]}"; do
  work="$build/corpus/$t"
  mkdir -p "$work" "$build/artifacts"
  if $short; then
    limit=(-runs="${short_runs[$t]}" -seed=1)
  else
    limit=(-max_total_time="$seconds")
  fi
  TMPDIR="$scratch" "$build/$t" "${limit[@]}" -max_len="${max_len[$t]}" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$t-" "$work" "$src/fuzz/corpus/$t" >"$build/$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$t.log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz: $t: $runs executions, nothing broke"
  else
    echo "fuzz: $t FAILED; the input is kept in $build/artifacts/ and the log says:"
    tail -40 "$build/$t.log"
    status=1
  fi
done
exit $status
