#!/usr/bin/env bash
# Fails when a folder of the product holds more than LIMIT source files (24 unless given;
# .cpp and .h side by side, each sub-folder on its own): past that a folder does more than
# one job and wants splitting. Tests, benchmarks, fuzz targets and tools are left out.
#   tools/folder_sizes.sh [SOURCE_DIR] [LIMIT]
set -euo pipefail
src="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
limit="${2:-24}"
cd "$src"

counts=$(
  git ls-files --cached --others --exclude-standard '*.cpp' '*.h' '*.hpp' |
    grep -Ev '^(tests|bench|fuzz|tools)/' | grep / | sed -E 's|/[^/]+$||' | sort | uniq -c
)
[ -n "$counts" ] || { echo "folder sizes: no source files found under $src"; exit 1; }
over=$(echo "$counts" | awk -v limit="$limit" '$1 > limit { print "  " $2 ": " $1 " source files" }')
if [ -n "$over" ]; then
  echo "folder sizes: more than $limit source files in"
  echo "$over"
  exit 1
fi
largest=$(echo "$counts" | sort -rn | head -1 | awk '{print $2 " (" $1 ")"}')
echo "folder sizes: every product folder holds at most $limit source files; the largest is $largest"
