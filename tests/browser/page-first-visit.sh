#!/bin/sh
# The page's folder and its starts (page-first-visit.mjs); exit 77 (skipped)
# without a WebAssembly build of the page or Node.
scores=$1
site=$2
source=$3
[ -f "$site/tepora-page.wasm" ] || { echo "no browser page at $site (make web builds it): skipped"; exit 77; }
command -v node > /dev/null || { echo "node is not installed: skipped"; exit 77; }
exec node "$(dirname "$0")/page-first-visit.mjs" "$scores" "$site" "$source"
