#!/bin/sh
# Runs the end-to-end suite against the WebAssembly module under Node instead of
# the desktop build's game; exit 77 (skipped) until make web has built it.
runner=$1
suite=$2
[ -x "$runner" ] || { echo "no WebAssembly build at $runner (make web builds it)"; exit 77; }
command -v node > /dev/null || { echo "node is not installed"; exit 77; }
# Screenshots need the renderer and games against a local web server (promotion, the web
# leaderboard's screens) need a network transport,
# which the module does not have yet; the built-in leaderboard service, the window, the SQLite
# store's repairs and stop signals belong to the desktop build only.
needs_renderer='*Screenshot*'
needs_network='Promotion.TheSecondRun*:Promotion.AHangingServer*:Leaderboard.*'
desktop_only='LocalLeaderboard.*:NoDisplay.*:DamagedFiles.*Store*:DriverProtocol.Sigterm*'
TEPORA_BIN=$runner exec "$suite" --gtest_filter="-$needs_renderer:$needs_network:$desktop_only"
