#!/usr/bin/env bash
# The include check refuses what it is there to refuse. A scratch copy of the tree's sources
# passes it; with one include added to one file, each probe below must pass or fail as its row
# says, and a failure must name the file.
# Usage: tests/include_graph_test.sh TREE SCRATCH
set -euo pipefail
tree=$(realpath "$1")
scratch=$2
check=$tree/tools/check_include_graph.sh

rm -rf "$scratch"
mkdir -p "$scratch"
(cd "$tree" && git ls-files -z src tests tools bench | xargs -0 cp --parents -t "$scratch")
# The check lists the files it reads with git.
(cd "$scratch" && git init -q . && git add -A)

# verdict | file | the include added to it
probes=(
    'fail|src/machine/host.cpp|#include <SDL.h>'
    'fail|src/machine/host.cpp|#include <X11/Xlib.h>'
    'fail|src/machine/host.cpp|#include <emscripten.h>'
    'fail|src/machine/host.cpp|#include <png.h>'
    'fail|src/machine/host.cpp|#include "icon_art.h"'
    'fail|src/machine/host.cpp|#include "no_such_header.h"'
    'fail|src/machine/host.cpp|#include "hosts/icon_art.h"'
    'fail|src/machine/host.cpp|#include "../../tools/argb_png.h"'
    'fail|src/hosts/headless/headless_host.cpp|#include "kit/kit.h"'
    'fail|src/hosts/web/web_host.cpp|#include <SDL.h>'
    'fail|src/shell/main.cpp|#include <wayland-client.h>'
    'fail|src/hosts/headless/headless_host.cpp|#include <viewporter-client-protocol.h>'
    'fail|tools/arrow_shape.h|#include "../tests/support/arrow_grid.h"'
    'pass|src/hosts/sdl/x_errors.cpp|#include <SDL.h>'
    'pass|src/hosts/sdl/x_errors.cpp|#include <wayland-client.h>'
    'pass|src/hosts/web/web_host.cpp|#include <emscripten/html5.h>'
    'pass|src/machine/host.cpp|#include <vector>'
)

failures=0
if ! output=$("$check" "$scratch" 2>&1); then
    echo "the untouched copy fails the check:"
    echo "$output"
    failures=1
fi
for probe in "${probes[@]}"; do
    IFS='|' read -r verdict file line <<<"$probe"
    cp "$tree/$file" "$scratch/$file"
    echo "$line" >>"$scratch/$file"
    status=0
    output=$("$check" "$scratch" 2>&1) || status=$?
    cp "$tree/$file" "$scratch/$file"
    if [[ $verdict == pass && $status -ne 0 ]]; then
        echo "FAIL: $line in $file is refused:"
        echo "$output"
        failures=1
    elif [[ $verdict == fail && $status -eq 0 ]]; then
        echo "FAIL: $line in $file passes the check"
        failures=1
    elif [[ $verdict == fail && $output != *"$file"* ]]; then
        echo "FAIL: $line in $file is refused without naming the file:"
        echo "$output"
        failures=1
    else
        echo "ok: $line in $file ($verdict)"
    fi
done
rm -rf "$scratch"
exit $failures
