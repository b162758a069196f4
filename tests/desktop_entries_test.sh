#!/usr/bin/env bash
# Installs the build into temporary prefixes, as a family (straight into a prefix)
# and a packager (staged under DESTDIR) would, and checks that each of the five
# programs can be started from the desktop's launcher: a desktop entry without a
# single remark of desktop-file-validate that starts the installed program in the
# songs folder, shows its icon, has a name of its own, is found again from the
# program's windows and sits with the education programs; that the modules (the
# menu's PDF pages, the books' printer support) are installed where the installed
# programs look for them; that a software centre can list
# the collection (AppStream metainfo that appstreamcli passes); and that no installed
# file holds the path of the folders the build ran in.
#
# Usage: desktop_entries_test.sh <source folder> <build folder> <bindir> <datadir> <songs folder> <module folder>
# (bindir, datadir and the songs folder as the build has them: relative to the
# prefix, or absolute; the module folder relative to bindir, or absolute)
set -euo pipefail

[ $# -eq 6 ] || { echo "usage: desktop_entries_test.sh <source folder> <build folder> <bindir> <datadir> <songs folder> <module folder>" >&2; exit 2; }
source=$1 build=$2 bindir=$3 datadir=$4 songsdir=$5 moduledir=$6
cmake=${CMAKE_COMMAND:-cmake}
programs=(ardwenbk bellmoorbk cindralbk dovecrestbk vorlane)
for tool in desktop-file-validate appstreamcli; do
  command -v $tool >/dev/null || { echo "$tool is missing (scripts/install-deps --test installs it)" >&2; exit 1; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# key FILE KEY: the value of KEY in the [Desktop Entry] group.
key() {
  awk -v k="$2" '/^\[/ { group = $0 } group == "[Desktop Entry]" && index($0, k "=") == 1 {
    print substr($0, length(k) + 2); exit }' "$1"
}

# exec_program VALUE: the one argument of an Exec value, its quoting and escapes undone.
exec_program() {
  local v=${1//\\\\/\\} # the string escape of the whole value
  v=${v//%%/%}
  if [[ $v == \"*\" ]]; then
    v=${v:1:-1}
    v=$(sed -E 's/\\(["`$\\])/\1/g' <<<"$v")
  elif [[ $v == *" "* ]]; then
    echo "<more than one argument: $1>"
    return
  fi
  printf '%s\n' "$v"
}

# under PREFIX DIR: DIR as installed with PREFIX.
under() { if [[ $2 == /* ]]; then echo "$2"; else echo "$1/$2"; fi; }

# check ROOT PREFIX: the entries installed for PREFIX, whose files are under ROOT
# (DESTDIR, or empty), name the paths PREFIX will have.
check() {
  local root=$1 prefix=$2 names=()
  local apps songs bin
  apps=$root$(under "$prefix" "$datadir")/applications
  songs=$(under "$prefix" "$songsdir")
  bin=$(under "$prefix" "$bindir")
  local found
  found=$(ls "$apps" 2>/dev/null || true)
  [ "$found" = "$(printf '%s.desktop\n' "${programs[@]}")" ] ||
    fail "$apps holds $(echo $found), not the five programs' entries"
  [ -d "$root$songs" ] || fail "the songs folder $root$songs was not made"
  local module
  for module in quillery-pdfview.so quillery-print.so; do
    module=$root$(under "$bin" "$moduledir")/$module
    [ -f "$module" ] || fail "the module $module is not where the programs look for it"
  done

  local program entry v icon
  for program in "${programs[@]}"; do
    entry=$apps/$program.desktop
    [ -f "$entry" ] || { fail "no entry $entry"; continue; }
    # Errors, warnings and hints alike: a hint (two main categories, say) is a
    # program shown twice in some desktop's menu.
    if ! v=$(desktop-file-validate "$entry" 2>&1) || [ -n "$v" ]; then
      fail "$entry: desktop-file-validate says: $v"
    fi

    v=$(exec_program "$(key "$entry" Exec)")
    [ "$v" = "$bin/$program" ] || fail "$program: Exec is '$(key "$entry" Exec)', not $bin/$program"
    [ -x "$root$v" ] && [ -f "$root$v" ] || fail "$program: Exec names no installed program ($root$v)"

    v=$(key "$entry" Path)
    [ "${v//\\\\/\\}" = "$songs" ] || fail "$program: Path is '$v', not the songs folder $songs"

    # What a dock matches with the running program's windows: their class on X
    # (desktop_sessions_test checks the windows' side).
    v=$(key "$entry" StartupWMClass)
    [ "$v" = "$program" ] || fail "$program: StartupWMClass is '$v', not the windows' class $program"

    icon=$(key "$entry" Icon)
    [[ $icon != */* ]] || fail "$program: Icon '$icon' is a path, not a name in the icon theme"
    v=$root$(under "$prefix" "$datadir")/icons/hicolor/32x32/apps/$icon.png
    # A PNG's width and height are bytes 16 to 23, and must be the size of its folder.
    if [ "$(head -c 8 "$v" 2>/dev/null | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ]; then
      fail "$program: Icon '$icon' is no PNG file at $v"
    elif [ "$(od -An -j16 -N8 -tx1 "$v" | tr -d ' \n')" != 0000002000000020 ]; then
      fail "$program: $v is not 32 x 32"
    fi

    v=$(key "$entry" Categories)
    [[ ";$v;" == *";Education;"* ]] || fail "$program: Categories '$v' does not hold Education"
    names+=("$(key "$entry" Name)")
  done
  v=$(printf '%s\n' "${names[@]}" | sort | uniq -d)
  [ -z "$v" ] || fail "two entries share the Name '$v'"

  # One component for the collection, launched by the five entries. A pedantic note
  # that it has no releases is let pass: the collection has had none yet.
  local metainfo=("$root$(under "$prefix" "$datadir")"/metainfo/*.metainfo.xml)
  if [ ${#metainfo[@]} -ne 1 ] || [ ! -f "${metainfo[0]}" ]; then
    fail "share/metainfo holds '${metainfo[*]}', not one metainfo file"
  else
    if ! v=$(appstreamcli validate --no-net --pedantic "${metainfo[0]}" 2>&1) ||
      grep -Ev '^(P: [^ ]+ releases-info-missing|)$|Validation was successful' <<<"$v" | grep -q .; then
      fail "${metainfo[0]}: appstreamcli says: $v"
    fi
    for program in "${programs[@]}"; do
      grep -q "<launchable type=\"desktop-id\">$program.desktop</launchable>" "${metainfo[0]}" ||
        fail "${metainfo[0]} does not name $program.desktop as a launchable"
    done
  fi

  # A package must not carry the path of the machine that built it.
  for v in "$build" "$source" "$(cd "$build" && pwd -P)" "$(cd "$source" && pwd -P)"; do
    if grep -rlF "$v" "$root$prefix"; then
      fail "the files above, installed under $root$prefix, hold the path $v"
    fi
  done
}

# Straight into a prefix whose path has a blank in it, as a home folder might.
family="$tmp/family home/.local"
"$cmake" --install "$build" --prefix "$family" >"$tmp/family.log" || { cat "$tmp/family.log"; exit 1; }
check "" "$family"

# Staged for a package: the files go under DESTDIR, the entries name the final paths.
DESTDIR="$tmp/stage" "$cmake" --install "$build" --prefix /opt/quillery >"$tmp/stage.log" ||
  { cat "$tmp/stage.log"; exit 1; }
check "$tmp/stage" /opt/quillery
grep -qx "$tmp/stage$(under /opt/quillery "$datadir")/applications/vorlane.desktop" "$build/install_manifest.txt" ||
  fail "install_manifest.txt does not list the desktop entries"

[ "$failures" -eq 0 ] && echo "five desktop entries checked in two installs"
exit $((failures > 0))
