#!/usr/bin/env bash
# Prints the graph of folders that the product's includes make ("app -> stage  12") and
# fails when an arrow goes where the layer table (layers.txt) does not allow it. Tests, benchmarks,
# fuzz targets and build-time tools may include anything and are left out.
#   tools/include_graph.sh [SOURCE_DIR]
set -euo pipefail
src="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$src"

# Each folder and the folders it may include directly (layers.txt, the build's own table);
# what those may include it may use too.
allowed_table=$(awk '!/^#/ && NF { $1 = ""; print }' layers.txt)

# The folder a path belongs to: platform/X for the platforms, else its first part.
folder_of() {
  case "$1" in
    platform/*/*) echo "$1" | cut -d/ -f1-2 ;;
    */*) echo "${1%%/*}" ;;
    *) echo main ;;
  esac
}

edges=$(
  git ls-files --cached --others --exclude-standard '*.cpp' '*.h' '*.hpp' |
    grep -Ev '^(tests|bench|fuzz|tools)/' |
    while read -r file; do
      from=$(folder_of "$file")
      { grep -oE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$file" || true; } | sed -E 's/.*"([^"]+)"/\1/' |
        while read -r inc; do
          to=$(folder_of "$inc")
          [ "$to" = main ] && continue  # a header beside the file, not a folder of ours
          if [ "$from" != "$to" ]; then echo "$from $to"; fi
        done
    done | sort | uniq -c | awk '{print $2, $3, $1}'
)

# Every folder a folder may reach, following the table's arrows.
reach() {
  local seen=" $1 " queue="$1" next d
  while [ -n "$queue" ]; do
    next=""
    for d in $queue; do
      for n in $(echo "$allowed_table" | awk -v f="$d" '$1 == f { for (i = 2; i <= NF; i++) print $i }'); do
        case "$seen" in *" $n "*) ;; *) seen="$seen$n "; next="$next $n" ;; esac
      done
    done
    queue="$next"
  done
  echo "$seen"
}

bad=0
echo "include graph (from -> to  includes):"
while read -r from to count; do
  [ -z "$from" ] && continue
  if ! echo "$allowed_table" | awk '{print $1}' | grep -qx "$from"; then
    echo "  $from -> $to  $count   FORBIDDEN: $from is not in the layer table"
    bad=1
    continue
  fi
  case "$(reach "$from")" in
    *" $to "*) echo "  $from -> $to  $count" ;;
    *) echo "  $from -> $to  $count   FORBIDDEN"; bad=1 ;;
  esac
done <<<"$edges"

if [ "$bad" -ne 0 ]; then
  echo "include graph: an arrow the layer table forbids (see layers.txt)" >&2
  exit 1
fi
echo "include graph: every arrow points down"
