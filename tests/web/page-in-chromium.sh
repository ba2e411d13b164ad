#!/bin/sh
# Plays the browser page in headless Chromium (page-in-chromium.mjs); exit 77
# (skipped) without a WebAssembly build of the page, Node or Chromium.
scores=$1
web_root=$2
out=$3
[ -f "$web_root/tepora-page.wasm" ] || { echo "no browser page at $web_root (make web builds it): skipped"; exit 77; }
command -v node > /dev/null || { echo "node is not installed: skipped"; exit 77; }
if [ -z "$CHROMIUM" ] && ! command -v chromium > /dev/null; then
  echo "chromium is not installed (scripts/bootstrap-web installs it): skipped"
  exit 77
fi
mkdir -p "$out"
exec node "$(dirname "$0")/page-in-chromium.mjs" "$scores" "$web_root" "$out"
