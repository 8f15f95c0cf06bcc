#!/usr/bin/env bash
# Fails when PROGRAM holds any function or data that LIBRARY defines: the library's own
# strong symbols (not the inline and template code every library carries copies of).
#   tools/links_none_of.sh PROGRAM LIBRARY.a
set -euo pipefail
program="${1:?usage: links_none_of.sh PROGRAM LIBRARY.a}"
library="${2:?usage: links_none_of.sh PROGRAM LIBRARY.a}"
strong() { nm --defined-only -P "$1" 2>/dev/null | awk '$2 ~ /^[TDBR]$/ { print $1 }' | sort -u; }
own=$(strong "$library")
if [ -z "$own" ]; then
  echo "links_none_of: $library defines no symbols" >&2
  exit 1
fi
shared=$(comm -12 <(strong "$program") <(echo "$own"))
if [ -n "$shared" ]; then
  echo "links_none_of: $program holds $(echo "$shared" | wc -l) of $library's symbols, for example:" >&2
  echo "$shared" | head -5 | c++filt >&2
  exit 1
fi
echo "links_none_of: $program holds none of the $(echo "$own" | wc -l) symbols $library defines"
