#!/usr/bin/env bash
# Fails when README.md's "Code layout" table and layers.txt disagree: the same rows, each with
# the same library, folder and folders it may include.
#   tools/readme_layers.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(cd "$(dirname "$0")/.." && pwd)}"

# "library folder used used ..." with the used folders sorted, from words on standard input.
row() {
  local lib folder
  read -r lib folder rest
  echo "$lib $folder $(echo "${rest:-}" | tr ' ' '\n' | sed '/^$/d' | sort | tr '\n' ' ')"
}

table=$(grep -vE '^#|^[[:space:]]*$' layers.txt | while read -r line; do row <<<"$line"; done | sort)
readme=$(
  sed -n '/^## Code layout/,/^## [^C]/p' README.md | grep -E '^\| (`|\()' |
    while IFS='|' read -r _ lib folder uses _; do
      lib=$(echo "$lib" | tr -d '` ')
      folder=$(echo "$folder" | tr -d '` ')
      folder=${folder%/}
      case "$lib" in "(browser"*) lib=- ;; esac
      if [ "$folder" = main.cpp ]; then lib=main folder=main; fi
      case "$uses" in *"nothing of ours"*) uses="" ;; esac
      row <<<"$lib $folder $(echo "$uses" | tr -d '`' | tr ',' ' ')"
    done | sort
)
if [ -z "$table" ] || [ "$table" != "$readme" ]; then
  echo "readme_layers: README.md's Code layout and layers.txt differ (< layers.txt, > README.md):" >&2
  diff <(echo "$table") <(echo "$readme") >&2 || true
  exit 1
fi
echo "readme_layers: README.md's Code layout matches layers.txt ($(echo "$table" | wc -l) layers)"
