#!/bin/sh
# Plays the browser page in headless Chromium (page-in-chromium.mjs); exit 77
# (skipped) without a WebAssembly build of the page; a failure when the page
# is built but Node or Chromium is missing.
scores=$1
web_root=$2
out=$3
[ -f "$web_root/tepora-page.wasm" ] || { echo "no browser page at $web_root (make web builds it): skipped"; exit 77; }
# Once the page is built, scripts/bootstrap-web has installed both: a missing one fails.
command -v node > /dev/null || { echo "FAIL: node is not installed (scripts/bootstrap-web installs it)"; exit 1; }
if [ -z "$CHROMIUM" ] && ! command -v chromium > /dev/null; then
  echo "FAIL: chromium is not installed (scripts/bootstrap-web installs it)"
  exit 1
fi
mkdir -p "$out"
exec node "$(dirname "$0")/page-in-chromium.mjs" "$scores" "$web_root" "$out"
