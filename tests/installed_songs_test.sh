#!/usr/bin/env bash
# A family's install, used as a family would: book A started from an empty home
# folder (a terminal, a dock that ignores the entry's start folder) finds page 1's
# song in the installed songs folder, in the capitals a disc gives it, and plays it.
# The book runs on an X server of the test's own (Xvfb); the page button is pressed
# with xdotool; SDL's disk audio driver writes what would have been heard.
#
# Usage: installed_songs_test.sh <build folder> <bindir> <songs folder>
# (the last two as the build has them: relative to the prefix, or absolute)
set -euo pipefail

[ $# -eq 3 ] || { echo "usage: installed_songs_test.sh <build folder> <bindir> <songs folder>" >&2; exit 2; }
build=$1 bindir=$2 songsdir=$3
cmake=${CMAKE_COMMAND:-cmake}
for tool in Xvfb xdotool sox lame; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps --test installs it)" >&2; exit 1; }
done
if [[ $songsdir == /* ]]; then
  echo "SKIP: this build's songs folder is absolute ($songsdir); an install elsewhere cannot fill it"
  exit 0
fi

tmp=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT

# wait_for SECONDS COMMAND...: true as soon as COMMAND is, false after SECONDS.
wait_for() {
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

prefix="$tmp/family/.local"
"$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" || { cat "$tmp/install.log"; exit 1; }
songs="$prefix/$songsdir"
sox -R -q -n -r 44100 -c 2 -b 16 -e signed -t raw - synth 2 sine 440 vol 0.5 2>/dev/null |
  lame --quiet -r -s 44.1 --bitwidth 16 --signed --little-endian - "$songs/ARDW1.MP3" 2>/dev/null
home="$tmp/home"
mkdir -p "$home"

exec 3>"$tmp/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 >"$tmp/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
wait_for 20 test -s "$tmp/display" || { cat "$tmp/xvfb.log"; echo "FAIL: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"

pcm="$tmp/heard.pcm"
(cd "$home" && exec env -u WAYLAND_DISPLAY HOME="$home" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=xcb \
   SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$pcm" "$prefix/$bindir/ardwenbk") 2>"$tmp/stderr" &
book=$!
pids+=("$book")

window=""
find_window() { window=$(xdotool search --onlyvisible --pid "$book" 2>/dev/null | head -n1); [ -n "$window" ]; }
wait_for 60 find_window || { cat "$tmp/stderr"; echo "FAIL: book A showed no window" >&2; exit 1; }
# The frame's toolbar starts under its menu bar; button "1" is its first, about
# 76 x 37 pixels. Pressed until the page's song is heard: the first press may come
# before the frame takes input.
heard() { [ -s "$pcm" ] && ! cmp -s -n "$(stat -c %s "$pcm")" "$pcm" /dev/zero; }
press_and_listen() {
  xdotool mousemove --window "$window" 38 45 click 1 2>/dev/null || true
  wait_for 5 heard
}
pressed=0
until press_and_listen; do
  pressed=$((pressed + 1))
  if [ $pressed -ge 6 ] || ! kill -0 "$book" 2>/dev/null; then
    cat "$tmp/stderr" >&2
    echo "FAIL: page 1 of the installed book, started in an empty home folder, played nothing (sound written: $(stat -c %s "$pcm" 2>/dev/null || echo no) bytes, presses: $pressed)" >&2
    exit 1
  fi
done
if grep -q "not found" "$tmp/stderr"; then
  cat "$tmp/stderr" >&2
  echo "FAIL: the book said a song is missing" >&2
  exit 1
fi
kill -TERM "$book"
wait "$book" || { echo "FAIL: the book ended with exit code $?" >&2; exit 1; }
echo "page 1 played from the songs folder $songs"
