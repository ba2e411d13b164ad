#!/usr/bin/env bash
# tools/check-layers on a small tree: a downward include passes, an upward one and a file
# outside every layer are named by file and line, and the exit status says so.
set -euo pipefail
check="$1"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/engine" "$tree/ui" "$tree/platform/headless" "$tree/platform/sdl"
printf '#pragma once\n#include <vector>\n#include "engine/Clock.h"\n' > "$tree/engine/Scene.h"
printf '#pragma once\n' > "$tree/engine/Clock.h"
printf '#include "engine/Scene.h"\n#include "nlohmann/json.hpp"\n' > "$tree/ui/Panel.cpp"
"$check" "$tree" || { echo "FAIL: a tree of downward includes was refused"; exit 1; }

printf '#pragma once\n\n#include "ui/Panel.h"\n' >> "$tree/engine/Scene.h"
printf '#include "platform/sdl/Window.h"\n' > "$tree/platform/headless/Driver.cpp"
mkdir -p "$tree/extra" && printf '\n' > "$tree/extra/Loose.cpp"
set +e
out=$("$check" "$tree" 2>/dev/null)
rc=$?
set -e
expected='src/engine/Scene.h:6: includes "ui/Panel.h": engine may not include ui
src/extra/Loose.cpp:1: lies in no layer of the table in tools/check-layers
src/platform/headless/Driver.cpp:1: includes "platform/sdl/Window.h": platform/headless may not include platform/sdl'
if [ "$rc" -ne 1 ] || [ "$out" != "$expected" ]; then
  echo "FAIL: exit $rc, findings:"; echo "$out"; exit 1
fi
echo "ok: upward includes and loose files are named by file and line"
