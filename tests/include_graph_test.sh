#!/usr/bin/env bash
# The include check refuses what it is there to refuse. A scratch copy of the tree's sources
# passes it; with a few lines added to a copy, each probe below must pass or fail as its row
# says, and a failure must name the first file and say the words of its rule. A probe writes to
# files of its own (probe.cpp, ...) beside the real ones, so that it outlives renames, except
# where a rule names the very file.
# Usage: tests/include_graph_test.sh TREE SCRATCH
set -euo pipefail
tree=$(realpath "$1")
scratch=$2
check=$tree/tools/check_include_graph.sh

rm -rf "$scratch"
mkdir -p "$scratch/tree"
(cd "$tree" && git ls-files -z src tests tools bench | xargs -0 cp --parents -t "$scratch/tree")
# The check lists the files it reads with git.
(cd "$scratch/tree" && git init -q . && git add -A)

# verdict | words of the failure | file | line added to it [| file | line ...]
probes=(
    # Each part includes only the parts below it, and no file of src/ the tests' or tools'.
    'fail|machine may not include kit|src/machine/probe.cpp|#include "kit/kit.h"'
    'fail|hosts/headless may not include kit|src/hosts/headless/probe.cpp|#include "kit/kit.h"'
    'fail|machine may not include hosts/common|src/machine/probe.cpp|#include "hosts/icon_art.h"'
    'fail|machine may not include tools|src/machine/probe.cpp|#include "../../tools/argb_png.h"'
    'pass||src/screen/probe.cpp|#include "kit/kit.h"'
    'pass||src/shell/probe.cpp|#include "export/cursor_files.h"'
    'pass||tools/probe.h|#include "../tests/support/arrow_grid.h"'
    # A quoted include found nowhere.
    'fail|in no folder|src/machine/probe.cpp|#include "no_such_header.h"'
    'fail|in no folder|src/machine/probe.cpp|#include "icon_art.h"'
    'fail|in no folder|src/screen/probe.cpp|#include "drawing.h"'
    # No circle, also through the folders the tests and tools find headers in.
    'fail|circle|src/model/probe_a.h|#include "probe_b.h"|src/model/probe_b.h|#include "probe_a.h"'
    'fail|circle|tools/probe.h|#include "arrow_grid.h"|tests/support/arrow_grid.h|#include "probe.h"'
    # A library is reached from outside only through its include folder, whose headers include
    # none of its private ones.
    'fail|private to src/kit|src/screen/probe.cpp|#include "../kit/drawing.h"'
    'fail|private to src/export|src/shell/probe.cpp|#include "../export/save_target.h"'
    'fail|as "kit/kit.h"|src/screen/probe.cpp|#include "../kit/include/kit/kit.h"'
    'fail|as "hosts/frame_png.h"|src/hosts/sdl/probe.cpp|#include "../common/include/hosts/frame_png.h"'
    'fail|private to src/kit|tests/kit/probe.cpp|#include "../../src/kit/drawing.h"'
    'fail|public header of src/kit|src/kit/include/kit/probe.h|#include "../../drawing.h"'
    'pass||tests/kit/probe.cpp|#include "drawing.h"'
    'pass||src/kit/probe.cpp|#include "drawing.h"'
    # Each platform's headers only in their places, by either bracket.
    'fail|SDL headers|src/machine/probe.cpp|#include <SDL.h>'
    'fail|SDL headers|src/machine/probe.cpp|#include <SDL2/SDL_syswm.h>'
    'fail|SDL headers|src/hosts/web/probe.cpp|#include "SDL.h"'
    'fail|SDL headers|tests/wayland/probe.c|#include <SDL.h>'
    'fail|Emscripten headers|src/machine/probe.cpp|#include <emscripten.h>'
    'fail|Emscripten headers|src/shell/probe.cpp|#include <emscripten/html5.h>'
    'fail|X11 and xcb headers|src/machine/probe.cpp|#include <X11/Xlib.h>'
    'fail|X11 and xcb headers|src/hosts/common/probe.cpp|#include <xcb/xcb.h>'
    'fail|GL and EGL headers|src/machine/probe.cpp|#include <GL/gl.h>'
    'fail|GL and EGL headers|bench/probe.cpp|#include <EGL/egl.h>'
    'fail|GL and EGL headers|tests/e2e/probe.cpp|#include <GLES2/gl2.h>'
    'fail|Wayland headers|src/machine/probe.cpp|#include <wayland-client.h>'
    'fail|Wayland headers|tests/e2e/probe.cpp|#include <wayland-client-protocol.h>'
    'fail|Wayland headers|src/hosts/common/probe.cpp|#include "xdg-shell-client-protocol.h"'
    'fail|libpng headers|src/machine/probe.cpp|#include <png.h>'
    'fail|libpng headers|src/export/probe.cpp|#include <png.h>'
    'fail|zlib headers|src/model/probe.cpp|#include <zlib.h>'
    'fail|zlib headers|src/hosts/common/probe.cpp|#include <zlib.h>'
    'pass||src/hosts/sdl/probe.cpp|#include <SDL.h>'
    'pass||bench/probe.cpp|#include <SDL.h>'
    'pass||src/hosts/web/probe.cpp|#include <emscripten/html5.h>'
    'pass||tests/e2e/probe.cpp|#include <X11/Xlib.h>'
    'pass||tests/e2e/probe.cpp|#include <xcb/xcb.h>'
    'pass||src/hosts/sdl/probe.cpp|#include <EGL/egl.h>'
    'pass||tests/wayland/probe.c|#include "xdg-shell-client-protocol.h"'
    'pass||tools/argb_png.cpp|#include <png.h>'
    'fail|zlib headers|src/export/png_file.cpp|#include <zlib.h>'
    'pass||src/export/zlib_stream.cpp|#include <zlib.h>'
    'pass||src/machine/probe.cpp|#include <vector>'
    # A header named by a macro could be any platform's, and so could a macro's header name.
    'fail|named by a macro|src/machine/probe.cpp|#include PROBE_HEADER'
    'fail|named by a macro|src/hosts/sdl/probe.cpp|#define PROBE <SDL.h>|src/hosts/sdl/probe.cpp|#include PROBE'
    'fail|SDL headers|src/machine/probe.cpp|#define PROBE <SDL.h>'
    'fail|Wayland headers|src/hosts/common/probe.cpp|#define PROBE "wayland-client.h"'
    'fail|X11 and xcb headers|src/machine/probe.cpp|#define PROBE(x) X11/x.h'
    'pass||src/hosts/sdl/probe.cpp|#define PROBE <SDL.h>'
    'pass||src/machine/probe.cpp|#define PROBE "probe.h"'
)

# Runs probe number $1 in a copy of its own; its verdict goes to $scratch/$1.out.
run_probe() { # index
    local copy=$scratch/$1 verdict words file line status=0 output
    local -a fields
    IFS='|' read -ra fields <<<"${probes[$1]}"
    verdict=${fields[0]} words=${fields[1]} file=${fields[2]} line=${fields[3]}
    cp -a "$scratch/tree" "$copy"
    for ((field = 2; field < ${#fields[@]}; field += 2)); do
        echo "${fields[field + 1]}" >>"$copy/${fields[field]}"
        git -C "$copy" add "${fields[field]}"
    done
    output=$("$check" "$copy" 2>&1) || status=$?
    rm -rf "$copy"
    if [[ $verdict == pass && $status -ne 0 ]]; then
        echo "FAIL: $line in $file is refused:"
        echo "$output"
    elif [[ $verdict == fail && $status -eq 0 ]]; then
        echo "FAIL: $line in $file passes the check"
    elif [[ $verdict == fail && ($output != *"$file"* || $output != *"$words"*) ]]; then
        echo "FAIL: $line in $file is refused without naming the file and saying \"$words\":"
        echo "$output"
    else
        echo "ok: $line in $file ($verdict)"
    fi
}

failures=0
if ! output=$("$check" "$scratch/tree" 2>&1); then
    echo "the untouched copy fails the check:"
    echo "$output"
    failures=1
fi
# The probes run a few at a time: each is a whole run of the check.
for index in "${!probes[@]}"; do
    ((index < 4)) || wait -n
    run_probe "$index" >"$scratch/$index.out" &
done
wait
for index in "${!probes[@]}"; do
    cat "$scratch/$index.out"
    grep -q "^ok:" "$scratch/$index.out" || failures=1
done
rm -rf "$scratch"
exit $failures
