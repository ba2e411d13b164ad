#!/usr/bin/env bash
# Installs the build tree into a scratch root, stripped as `make install` does it,
# and checks that a desktop finds everything: programs, menu entry, icons of every
# size, metainfo, man pages, the licence and the changelog.
# usage: check-installed-tree.sh BUILD_DIR APP_ID "ICON_SIZES" WITH_SCORES(0|1)
set -euo pipefail
build=$1 id=$2 sizes=$3 with_scores=$4
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$root cmake --install "$build" --prefix /usr --strip >/dev/null
usr=$root/usr

# The game goes where Debian keeps games; the menu entry starts it by name from the PATH.
[ -x "$usr/games/tepora" ] || fail "no games/tepora"
"$usr/games/tepora" --version | grep -q '^tepora ' || fail "the installed tepora does not run"
grep -q '^Exec=tepora$' "$usr/share/applications/$id.desktop" || fail "the menu entry starts another program"

# Programs are stripped, down to the compilers' notes.
stripped_ok() {
  file -b "$1" | grep -q ', stripped$' || fail "$1 is not stripped: $(file -b "$1")"
  ! readelf -S "$1" | grep -q ' \.comment ' || fail "$1 keeps its .comment section"
}
stripped_ok "$usr/games/tepora"
desktop-file-validate "$usr/share/applications/$id.desktop" || fail "installed desktop entry is invalid"
grep -q "^Icon=$id\$" "$usr/share/applications/$id.desktop" || fail "desktop entry names another icon"
[ -f "$usr/share/metainfo/$id.metainfo.xml" ] || fail "no metainfo"

for n in $sizes; do
  icon=$usr/share/icons/hicolor/${n}x${n}/apps/$id.png
  [ -f "$icon" ] || fail "no ${n}x${n} icon"
  file -b "$icon" | grep -q "^PNG image data, $n x $n, 8-bit/color RGBA" || fail "$icon is $(file -b "$icon")"
done

# Man pages render without a single groff or man warning.
man_ok() {
  [ -f "$1" ] || fail "no man page $1"
  local warnings
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$1" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man page $1: $warnings"
}
man_ok "$usr/share/man/man6/tepora.6.gz"
if [ "$with_scores" = 1 ]; then
  [ -x "$usr/bin/tepora-scores" ] || fail "tepora-scores is built but not installed"
  stripped_ok "$usr/bin/tepora-scores"
  man_ok "$usr/share/man/man1/tepora-scores.1.gz"
fi

doc=$usr/share/doc/tepora
grep -q '^License: MIT$' "$doc/copyright" || fail "no licence in $doc/copyright"
zcat "$doc/changelog.gz" | head -1 | grep -q '^tepora (' || fail "$doc/changelog.gz is no Debian changelog"
echo "installed tree complete: $(cd "$root" && find . -type f | wc -l) files"
