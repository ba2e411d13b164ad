#!/bin/sh
# Runs the end-to-end suite against the WebAssembly module under Node instead of
# the desktop build's game; exit 77 (skipped) until make web has built it, and
# a failure once it is built but its runner cannot run.
#   e2e-under-wasm.sh RUNNER SUITE [MORE_EXCLUDED]
runner=$1
suite=$2
more=${3:+:$3}
[ -x "$runner" ] || { echo "no WebAssembly build at $runner (make web builds it)"; exit 77; }
# From here on the module is built: a runner that cannot run is a failure, never a skip.
command -v node > /dev/null || { echo "FAIL: node is not installed (scripts/bootstrap-web installs it)"; exit 1; }
version=$("$runner" --version 2>&1)
case $version in
  "tepora "*) ;;
  *) echo "FAIL: $runner cannot run the game; $runner --version said:"; echo "$version"; exit 1 ;;
esac
# Games against a local web server (promotion, the web leaderboard's screens) need a network
# transport, which the command module does not have; the built-in leaderboard service, the
# window, the SQLite store's repairs and stop signals belong to the desktop build only; how
# the tests start their children is checked once, with the desktop game.
needs_network='Promotion.TheSecondRun*:Promotion.AHangingServer*:Leaderboard.*'
desktop_only='LocalLeaderboard.*:NoDisplay.*:DamagedFiles.*Store*:DriverProtocol.Sigterm*:ChildProcesses.*'
TEPORA_BIN=$runner exec "$suite" --gtest_filter="-$needs_network:$desktop_only$more"
