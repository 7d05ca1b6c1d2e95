#!/usr/bin/env bash
# Measures the editor against the floors an SDL2 window reaches here, side by side, on an Xvfb of
# its own at two sizes: a 960x720 window on a 1280x1024 screen, and full screen on a 3840x2160
# one (with openbox, which full screen needs). The floors are bench/sdl_floor, which presents the
# whole window on a click, and the same with --redraw-on-motion, which presents the whole window
# on every pointer motion. Figures: median start-up to the first drawn frame, idle CPU, the time
# from a mouse press to the changed frame, the CPU of the program and of the X server while the
# pointer crosses the grid a picture pixel every 16 ms, the time from a move to the pointer
# showing at its new place, moves shown per second, grid cells a fast drag leaves unpainted,
# peak RSS and threads. Beside the window's X figures, the same window on Wayland: a headless sway
# (pixman, no GPU) with an output of the window's size, measured by bench/wayland_figures.sh. It
# prints one table per size with the goals, and never fails a build.
#   bench/run_bench.sh [BUILD_DIR]     (default build/bench, the bench preset's)
set -uo pipefail
build=${1:-build/bench}
editor=$build/cursor-editor
floor=$build/bench/sdl_floor
probe=$build/bench/frame_probe
pointer_client=$build/bench/virtual_pointer
runs=${BENCH_RUNS:-9}
clicks=${BENCH_CLICKS:-16}
idle=${BENCH_IDLE_SECONDS:-10}
moving=${BENCH_MOTION_SECONDS:-5}

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "bench: $tool is not installed" >&2; exit 0; }
done
unset SDL_VIDEODRIVER
workdir=$(mktemp -d)
xvfb=
manager=
stop_server() {
    [[ -n "$manager" ]] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
    [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    xvfb=
    manager=
}
trap 'stop_server; rm -rf "$workdir"' EXIT

start_server() { # WIDTHxHEIGHT [managed]
    local ready=$workdir/ready number=
    mkfifo "$ready"
    Xvfb -displayfd 5 -screen 0 "$1x24" -nolisten tcp -br -noreset 5>"$ready" 2>/dev/null &
    xvfb=$!
    read -r -t 10 number <"$ready"
    rm -f "$ready"
    [[ -n "$number" ]] || { echo "bench: Xvfb did not start" >&2; return 1; }
    export DISPLAY=:$number
    if [[ "${2:-}" == managed ]]; then
        HOME=$workdir openbox >/dev/null 2>&1 &
        manager=$!
    fi
}

measure() { # name probe-arguments...
    local name=$1
    shift
    "$probe" "$@" >"$workdir/$name.txt" || echo "bench: measuring $name failed" >&2
}

figure() { awk -v k="$2" '$1 == k { print $2 }' "$workdir/$1.txt"; }
# A figure with its unit, or a dash where the program was not measured for it.
shown() { # name key unit measured-names
    local value
    value=$(figure "$1" "$2")
    if [[ -n "$value" && " $4 " == *" $1 "* ]]; then echo "$value$3"; else echo "-"; fi
}
# yes or no: whether value OP limit holds; nothing when either is missing.
meets() { # value op limit
    [[ -n "$1" && -n "$3" ]] || return 0
    awk -v v="$1" -v op="$2" -v l="$3" \
        'BEGIN { ok = op == "<=" ? v <= l : v >= l; print ok ? "yes" : "no" }'
}
scaled() { awk -v v="$1" -v f="$2" 'BEGIN { if (v != "") printf "%.2f", v * f }'; }
# The programs a row shows: the motion floor only where it differs from the other floor.
measured="floor editor"
row() { # label key unit goal-text met
    printf '| %-40s | %11s | %12s | %11s | %-32s | %-3s |\n' "$1" \
        "$(shown floor "$2" "$3" "$measured")" "$(shown motion "$2" "$3" "$measured")" \
        "$(shown editor "$2" "$3" "$measured")" "$4" "$5"
}

# Full screen, the motion goals are set ones: an eighth of the motion floor's CPU, 4 ms, 60 moves
# shown a second. In the window they are the motion floor's own figures: no worse than presenting
# the whole window on every motion.
table() { # title window|full
    local limit
    echo "$1"
    printf '| %-40s | %11s | %12s | %11s | %-32s | %-3s |\n' figure "SDL floor" "motion floor" \
        editor goal met
    printf '|%s|%s|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..42})" "$(printf -- '-%.0s' {1..13})" \
        "$(printf -- '-%.0s' {1..14})" "$(printf -- '-%.0s' {1..13})" \
        "$(printf -- '-%.0s' {1..34})" "-----"
    limit=$(scaled "$(figure floor median_startup_ms)" 1.2)
    row "start-up to first frame, median of $runs" median_startup_ms " ms" \
        "<= 1.2 x floor: $limit ms" "$(meets "$(figure editor median_startup_ms)" "<=" "$limit")"
    row "idle CPU over $idle s" idle_cpu_percent " %" "<= 0.1 %" \
        "$(meets "$(figure editor idle_cpu_percent)" "<=" 0.1)"
    row "press to changed frame, median of $clicks" median_click_ms " ms" "<= 5 ms" \
        "$(meets "$(figure editor median_click_ms)" "<=" 5)"
    measured="floor motion editor"
    local share=1 part=
    [[ "$2" == full ]] && share=0.125 part="1/8 x "
    limit=$(scaled "$(figure motion motion_cpu_percent)" $share)
    row "CPU while the pointer moves, $moving s" motion_cpu_percent " %" \
        "<= ${part}motion floor: $limit %" \
        "$(meets "$(figure editor motion_cpu_percent)" "<=" "$limit")"
    row "X server CPU meanwhile" server_cpu_percent " %" "" ""
    if [[ "$2" == full ]]; then limit=4; else limit=$(figure motion median_shown_ms); fi
    row "move to pointer shown, median" median_shown_ms " ms" "<= $limit ms" \
        "$(meets "$(figure editor median_shown_ms)" "<=" "$limit")"
    row "move to pointer shown, 90th percentile" p90_shown_ms " ms" "" ""
    if [[ "$2" == full ]]; then limit=60; else limit=$(figure motion shown_per_second); fi
    row "moves shown per second (a move / 16 ms)" shown_per_second "" ">= $limit" \
        "$(meets "$(figure editor shown_per_second)" ">=" "$limit")"
    row "grid cells a drag (1 px / 2 ms) skips" drag_skipped " of $(figure editor drag_cells)" \
        "0" "$(meets "$(figure editor drag_skipped)" "<=" 0)"
    limit=$(figure motion peak_rss_kb)
    limit=${limit:+$((limit + 5120))}
    row "peak RSS" peak_rss_kb " KB" "<= motion floor + 5 MiB: $limit KB" \
        "$(meets "$(figure editor peak_rss_kb)" "<=" "$limit")"
    row "threads" threads "" "" ""
    measured="floor editor"
    echo
    for name in floor editor; do
        echo "$name: start-up ms: $(awk '$1 == "startup_ms" { $1 = ""; print }' "$workdir/$name.txt")"
        echo "$name: click ms:   $(awk '$1 == "click_ms" { $1 = ""; print }' "$workdir/$name.txt")"
    done
    echo
}

run_size() { # title screen [full]
    local full=() managed=
    if [[ "${3:-}" == full ]]; then
        full=(--fullscreen)
        managed=managed
    fi
    start_server "$2" $managed || return
    measure floor "${full[@]}" "$runs" "$clicks" "$idle" "$floor"
    measure motion "${full[@]}" --motion "$moving" --server "$xvfb" 1 0 1 "$floor" \
        --redraw-on-motion
    measure editor "${full[@]}" --motion "$moving" --drag --server "$xvfb" "$runs" "$clicks" \
        "$idle" "$editor"
    stop_server
    table "$1" "${3:-window}"
}

# The editor's window on Wayland beside its X figures of the window run (editor.txt): the CPU while
# the pointer moves and the peak RSS at most twice X's, the idle CPU nil.
wayland_table() { # WIDTHxHEIGHT
    "$(dirname "$0")/wayland_figures.sh" "$editor" "$pointer_client" "$1" "$idle" "$moving" \
        >"$workdir/wayland.txt"
    [[ -s "$workdir/wayland.txt" ]] || return
    local limit
    echo "The same $1 window on Wayland: a headless sway (pixman, no GPU), beside X (Xvfb)"
    printf '| %-40s | %11s | %11s | %-32s | %-3s |\n' figure X Wayland goal met
    printf '|%s|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..42})" "$(printf -- '-%.0s' {1..13})" \
        "$(printf -- '-%.0s' {1..13})" "$(printf -- '-%.0s' {1..34})" "-----"
    wayland_row() { # label key unit goal-text met
        printf '| %-40s | %11s | %11s | %-32s | %-3s |\n' "$1" "$(figure editor "$2")$3" \
            "$(figure wayland "$2")$3" "$4" "$5"
    }
    wayland_row "idle CPU over $idle s" idle_cpu_percent " %" "0.00 %" \
        "$(meets "$(figure wayland idle_cpu_percent)" "<=" 0.004)"
    limit=$(scaled "$(figure editor motion_cpu_percent)" 2)
    wayland_row "CPU while the pointer moves, $moving s" motion_cpu_percent " %" \
        "<= 2 x X: $limit %" "$(meets "$(figure wayland motion_cpu_percent)" "<=" "$limit")"
    wayland_row "X server / sway CPU meanwhile" server_cpu_percent " %" "" ""
    limit=$(scaled "$(figure editor peak_rss_kb)" 2)
    wayland_row "peak RSS" peak_rss_kb " KB" "<= 2 x X: ${limit%.*} KB" \
        "$(meets "$(figure wayland peak_rss_kb)" "<=" "$limit")"
    wayland_row "threads" threads "" "" ""
    echo "wayland: moves per second: $(figure wayland moves_per_second)"
    echo
}

echo "Rasterkin Cursor Editor against the SDL2 floors on Xvfb; the motion floor presents the whole"
echo "window on every pointer motion, as a program that draws its own pointer the plain way does."
echo
run_size "Window 960x720 on a 1280x1024 screen" 1280x1024
wayland_table 960x720
if command -v openbox >/dev/null; then
    run_size "Full screen 3840x2160, under openbox" 3840x2160 full
else
    echo "bench: openbox is not installed, so nothing goes full screen: no 3840x2160 figures" >&2
fi
