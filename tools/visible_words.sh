#!/usr/bin/env bash
# Fails when a text a person would read stands in the code of a product folder instead of
# content/: a literal holding an upper-case word ("MENU", "EN / ES", as the screens letter
# their words) or opening a sentence ("Tap to start"). Element, look, handler and dump
# names are lower or camel case, and the app's log lines start in lower case, so neither
# is taken for one.
#   tools/visible_words.sh [SOURCE_DIR] [FOLDER ...]
# The folders default to every row of layers.txt but those below, which hold no screen words:
#   content          the one home of the words (and the built-in month names)
#   platform/sdl     file formats, environment variables and the window's own messages
#   platform/sqlite  SQL
#   cli, headless    the command lines' usage and messages to a terminal
#   testkit          the tests' own kit: sample names and the checks' reports
set -euo pipefail
src="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$src"
shift || true
folders=("$@")
if [ ${#folders[@]} -eq 0 ]; then
  mapfile -t folders < <(awk '!/^#/ && NF >= 2 { print $2 }' layers.txt |
    grep -vxE 'content|platform/sdl|platform/sqlite|cli|headless|testkit')
  folders+=(main.cpp)
fi

files=$(git ls-files --cached --others --exclude-standard -- "${folders[@]}" | grep -E '\.(cpp|h)$' || true)
[ -n "$files" ] || { echo "visible words: no source files in ${folders[*]}"; exit 1; }
# shellcheck disable=SC2086
if ! perl -CSD -Mutf8 -e '
  my $bad = 0;
  for my $f (@ARGV) {
    open my $fh, "<:utf8", $f or die "$f: $!";
    while (my $line = <$fh>) {
      next if $line =~ m{^\s*(#include|//)};
      while ($line =~ m{"((?:\\.|[^"\\])*)"|(//.*)}g) {
        last if defined $2;
        my $t = $1;
        next unless $t =~ /(?<![\w\$#%-])[A-ZÁÉÍÓÚÑÜ]{2,}(?!\w)/ || $t =~ /^[¿¡]?[A-ZÁÉÍÓÚÑ][a-záéíóúñü]* [a-záéíóúñü]/;
        print "  $f:$.: \"$t\"\n";
        $bad = 1;
      }
    }
  }
  exit $bad;
' $files; then
  echo "visible words: the texts above belong in content/ (ui.json, or content/month_names.h for state)"
  exit 1
fi
echo "visible words: none in the code of ${folders[*]}"
