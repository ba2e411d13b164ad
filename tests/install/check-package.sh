#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian and appstreamcli where they are
# installed, unpacks it into a scratch root (dpkg -x) and runs the game from there:
# its version, then a headless game up to the first level.
# usage: check-package.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/out/tepora_"$version"_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KB"
echo "Depends: $depends"
dpkg -x "$deb" "$work/root"

# Debian's own checks: no error and no warning; notes (I:, P:) are shown, not failed on.
if command -v lintian >/dev/null; then
  lintian --pedantic --info --display-info --no-tag-display-limit "$deb" 2>&1 |
    grep -v '^running with root privileges' | tee "$work/lintian.txt"
  ! grep -q '^[EW]: ' "$work/lintian.txt" || fail "lintian reports errors or warnings"
else
  echo "lintian is not installed: the package's Debian checks are left out"
fi
# The metainfo as the package ships it, validated as distributions do, and strictly;
# --no-net: the home page and the screenshots are not fetched from a test.
metainfo=$(ls "$work"/root/usr/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
appstreamcli validate --no-net --pedantic --explain "$metainfo" || fail "appstreamcli validate --pedantic"

# The package owning a library file, under any of its merged-/usr names.
owner() {
  local p
  [ -n "$1" ] || return 0  # ldd gave no path: dpkg -S '' would match every package
  for p in "$1" "/usr$1" "${1#/usr}" "$(realpath "$1")"; do
    dpkg -S "$p" 2>/dev/null | head -1 | cut -d: -f1 && return
  done
}
# Every library a program of the package links comes from a package it depends on.
for prog in "$work"/root/usr/bin/* "$work"/root/usr/games/*; do
  for soname in $(readelf -d "$prog" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    file=$(ldd "$prog" | awk -v so="$soname" '$1 == so { print $3 }')
    pkg=$(owner "$file")
    [ -n "$pkg" ] || fail "no Debian package holds $soname"
    grep -q "\(^\|, \)$pkg\( \|,\|$\)" <<<"$depends" || fail "$(basename "$prog") links $soname but Depends lacks $pkg"
  done
done
grep -q "\(^\|, \)fonts-dejavu-core\b" <<<"$depends" || fail "Depends lacks the font"

bin=$work/root/usr/games/tepora
[ "$("$bin" --version)" = "tepora $version" ] || fail "unpacked tepora --version: $("$bin" --version)"

# First launch: Play, the three tutorial pages, then the first level takes input.
out=$(printf '%s\n' "frames 30" "click buttonPlay" tap tap tap "frames 150" state "screenshot $work/level.png" quit |
      "$bin" --headless --data-dir "$work/data" --seed 3)
grep -q '"isRunning":true' <<<"$out" || { echo "$out" | tail -5; fail "no level started"; }
grep -q '"height":1280,"ok":true,"width":800' <<<"$out" || fail "no screenshot"
file -b "$work/level.png" | grep -q '^PNG image data, 800 x 1280' || fail "screenshot is no PNG"
echo "unpacked game played its first level"
