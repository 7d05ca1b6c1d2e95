#!/usr/bin/env bash
# Measures the editor against the floor an SDL2 window reaches here (sdl_floor), side by side,
# on an Xvfb of its own: median start-up to the first drawn frame, idle CPU, peak RSS, threads and
# the time from a mouse press to the changed frame on screen. It reports; it never fails a build.
#   bench/run_bench.sh [BUILD_DIR]     (default build/bench, the bench preset's)
set -uo pipefail
build=${1:-build/bench}
editor=$build/cursor-editor
floor=$build/bench/sdl_floor
probe=$build/bench/frame_probe
runs=${BENCH_RUNS:-9}
clicks=${BENCH_CLICKS:-16}
idle=${BENCH_IDLE_SECONDS:-10}

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "bench: $tool is not installed" >&2; exit 0; }
done

ready=$(mktemp -u)
mkfifo "$ready"
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp -br -noreset 5>"$ready" 2>/dev/null &
xvfb=$!
read -r -t 10 number <"$ready"
rm -f "$ready"
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null' EXIT
[[ -n "${number:-}" ]] || { echo "bench: Xvfb did not start" >&2; exit 0; }
export DISPLAY=:$number
unset SDL_VIDEODRIVER

workdir=$(mktemp -d)
measure() { # name program
    (cd "$workdir" && "$OLDPWD/$probe" "$runs" "$clicks" "$idle" "$OLDPWD/$2") >"$workdir/$1.txt" ||
        echo "bench: measuring $1 failed" >&2
}
measure floor "$floor"
measure editor "$editor"

figure() { awk -v k="$2" '$1 == k { print $2 }' "$workdir/$1.txt"; }
row() { # label key unit
    printf '| %-32s | %10s | %10s |\n' "$1" "$(figure floor "$2")$3" "$(figure editor "$2")$3"
}
echo "Rasterkin Cursor Editor against the SDL2 floor, Xvfb 1280x1024, $runs starts, $clicks clicks"
printf '| %-32s | %10s | %10s |\n' "figure" "SDL floor" "editor"
printf '|%s|%s|%s|\n' "----------------------------------" "------------" "------------"
row "start-up to first frame, median" median_startup_ms " ms"
row "idle CPU over ${idle} s" idle_cpu_percent " %"
row "peak RSS" peak_rss_kb " KB"
row "threads" threads ""
row "click to changed frame, median" median_click_ms " ms"
echo
for name in floor editor; do
    echo "$name: start-up ms: $(awk '$1 == "startup_ms" { $1 = ""; print }' "$workdir/$name.txt")"
    echo "$name: click ms:   $(awk '$1 == "click_ms" { $1 = ""; print }' "$workdir/$name.txt")"
done
rm -rf "$workdir"
