#!/usr/bin/env bash
# Draws every placeholder picture again, in processes of its own, and compares it
# byte for byte with the one the build drew and built into the programs: a stand-in's
# colour and bytes must depend on its file name alone, never on the process or the
# build (a hash seeded per process once made each build draw other colours).
#
# Usage: reproducible_pictures_test.sh <picture-placeholder> <build's pictures folder> <source folder>
set -euo pipefail

[ $# -eq 3 ] || { echo "usage: reproducible_pictures_test.sh <picture-placeholder> <pictures folder> <source folder>" >&2; exit 2; }
draw=$1 built=$2 source=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen

compared=0 failures=0
for list in "$source"/book/content/*.pictures "$source"/menu/menu.pictures; do
  target=$(basename "$list" .pictures)
  case $target in menu) target=menu_pictures ;; *) target=book_pictures_$target ;; esac
  while read -r name; do
    [ -n "$name" ] && [[ $name != \#* ]] || continue
    alias=${name#\~}
    alias=${alias^^}
    alias=${alias//./_}
    # A picture the publisher supplied is not drawn.
    [ -f "$built/$target/$alias.png" ] || continue
    "$draw" "$name" "$tmp/again.png"
    if ! cmp -s "$built/$target/$alias.png" "$tmp/again.png"; then
      echo "FAIL: the placeholder of $name ($target) came out other bytes when drawn again" >&2
      failures=$((failures + 1))
    fi
    compared=$((compared + 1))
  done < <(sed 's/^[[:space:]]*//; s/[[:space:]]*$//' "$list")
done
[ "$compared" -gt 0 ] || { echo "FAIL: no placeholder found under $built" >&2; exit 1; }
[ "$failures" -eq 0 ] || exit 1
echo "$compared placeholders drawn again, the same bytes"
