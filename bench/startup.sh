#!/usr/bin/env bash
# Start-up of each program, against a plain Qt window with the same kinds of widgets
# as a book's frame (bench/bare_window.cpp) started the same way in the same run:
#   1. from the command to the first window on the screen, and the peak memory
#      (bench/first_window): offscreen, and on X when Xvfb is installed (a server of its
#      own, with a client kept connected all the while, as a desktop keeps its panel and
#      window manager connected: the programs then never start on a server that resets);
#   2. the same for book A on a disk whose every flush takes 300 ms (strace delays
#      fsync and fdatasync), against the same strace run without the delay;
#   3. the whole run, start to end, with hyperfine.
# Goal: every program within 1.10 times the plain window's time and 1.12 times its
# peak memory, offscreen and on X.
# Usage: bench/startup.sh [build folder]   (default: build)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
for tool in hyperfine strace; do
  command -v $tool >/dev/null || { echo "startup.sh: installing $tool"; apt-get install -y -qq $tool >/dev/null; }
done
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} SDL_AUDIODRIVER=dummy QUILLERY_EXIT_WHEN_SHOWN=1
work=$(mktemp -d)
xpids=()
cleanup() {
  for pid in "${xpids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME="$work/config"
cd "$work"
programs=()
for p in ardwenbk bellmoorbk cindralbk dovecrestbk vorlane; do
  [ -x "$build/bin/$p" ] && programs+=("$build/bin/$p")
done
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"

echo "== start to first window, offscreen (x: against the plain window)"
commands=()
for p in "$build/bench/bare_window" "${programs[@]}"; do commands+=(-- "$p"); done
"$build/bench/first_window" --runs 40 "${commands[@]}"

if command -v Xvfb >/dev/null && command -v xprop >/dev/null; then
  exec 3<> "$work/displayfd"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null &
  xpids+=($!)
  for _ in $(seq 100); do [ -s "$work/displayfd" ] && break; sleep 0.05; done
  exec 3>&-
  if [ -s "$work/displayfd" ]; then
    display=":$(head -n1 "$work/displayfd")"
    DISPLAY=$display xprop -root -spy >/dev/null 2>&1 &
    xpids+=($!)
    echo "== start to first window, on X ($display, a client kept connected)"
    DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/bench/first_window" --runs 40 "${commands[@]}"
  else
    echo "== on X: Xvfb did not start"
  fi
fi

echo "== book A, start to first window, every flush 300 ms late (both runs under strace)"
trace=(strace -f --seccomp-bpf -qq -o /dev/null -e trace=fsync,fdatasync)
"$build/bench/first_window" --runs 20 --label "ardwenbk, flushes as they come" --label "ardwenbk, flushes 300 ms late" \
  -- "${trace[@]}" "$build/bin/ardwenbk" \
  -- "${trace[@]}" -e inject=fsync,fdatasync:delay_enter=300000 "$build/bin/ardwenbk"

echo "== whole run, start to end"
hyperfine -N --warmup 3 --runs 30 "$build/bench/bare_window" "${programs[@]}"
