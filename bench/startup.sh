#!/usr/bin/env bash
# Start-up of each program, from the command to its first window on the screen (and
# its normal end), against a bare Qt main window started the same way in the same run.
# Usage: bench/startup.sh [build folder]   (default: build)
set -euo pipefail
build=${1:-build}
command -v hyperfine >/dev/null || { echo "startup.sh: installing hyperfine"; apt-get install -y -qq hyperfine >/dev/null; }
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} SDL_AUDIODRIVER=dummy QUILLERY_EXIT_WHEN_SHOWN=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
cd "$work"
programs=()
for p in ardwenbk bellmoorbk cindralbk dovecrestbk vorlane; do
  [ -x "$OLDPWD/$build/bin/$p" ] && programs+=("$OLDPWD/$build/bin/$p")
done
hyperfine -N --warmup 3 --runs 30 "$OLDPWD/$build/bench/bare_window" "${programs[@]}"
