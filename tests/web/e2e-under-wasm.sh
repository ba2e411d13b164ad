#!/bin/sh
# Runs the end-to-end suite against the WebAssembly module under Node instead of
# the desktop build's game; exit 77 (skipped) until make web has built it.
#   e2e-under-wasm.sh RUNNER SUITE [MORE_EXCLUDED]
runner=$1
suite=$2
more=${3:+:$3}
[ -x "$runner" ] || { echo "no WebAssembly build at $runner (make web builds it)"; exit 77; }
command -v node > /dev/null || { echo "node is not installed"; exit 77; }
# Games against a local web server (promotion, the web leaderboard's screens) need a network
# transport, which the command module does not have; the built-in leaderboard service, the
# window, the SQLite store's repairs and stop signals belong to the desktop build only.
needs_network='Promotion.TheSecondRun*:Promotion.AHangingServer*:Leaderboard.*'
desktop_only='LocalLeaderboard.*:NoDisplay.*:DamagedFiles.*Store*:DriverProtocol.Sigterm*'
TEPORA_BIN=$runner exec "$suite" --gtest_filter="-$needs_network:$desktop_only$more"
