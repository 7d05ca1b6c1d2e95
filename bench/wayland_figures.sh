#!/usr/bin/env bash
# The editor's costs on Wayland, measured from outside as frame_probe measures them on X: a
# headless sway of its own (pixman, no GPU, as the Wayland tests run it) with one output of the
# window's size, so that the editor's tiled window is WIDTHxHEIGHT; idle CPU, the CPU of the
# editor and of sway while the tests' virtual pointer crosses the grid a picture pixel every
# 16 ms, peak RSS and threads. Prints the figures as frame_probe does, "key value" a line; prints
# nothing and says why on standard error when sway cannot run here.
#   bench/wayland_figures.sh EDITOR VIRTUAL_POINTER WIDTHxHEIGHT IDLE_SECONDS MOTION_SECONDS
set -uo pipefail
editor=$(realpath "$1")
pointer_client=$(realpath "$2")
size=$3
idle=$4
moving=$5
width=${size%x*}
height=${size#*x}
interval_us=16000 # between moves, as frame_probe moves the pointer on X

for tool in sway swaymsg setpriv; do
    command -v "$tool" >/dev/null || { echo "bench: $tool is not installed" >&2; exit 0; }
done
runtime=$(mktemp -d)
sway_pid=
editor_pid=
stop() {
    [[ -n "${COPROC_PID:-}" ]] && kill "$COPROC_PID" 2>/dev/null
    [[ -n "$editor_pid" ]] && kill "$editor_pid" 2>/dev/null && wait "$editor_pid" 2>/dev/null
    [[ -n "$sway_pid" ]] && kill "$sway_pid" 2>/dev/null && wait "$sway_pid" 2>/dev/null
    rm -rf "$runtime"
}
trap stop EXIT

# sway refuses to run as root: then it runs as nobody, in a runtime directory that is nobody's.
printf 'output HEADLESS-1 mode %s scale 1\ndefault_border none\nxwayland disable\n' "$size" \
    >"$runtime/config"
as_user=()
if [[ $(id -u) == 0 ]]; then
    chown 65534:65534 "$runtime" "$runtime/config"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi
env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" HOME="$runtime" \
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    "${as_user[@]}" sway -c "$runtime/config" >"$runtime/sway.log" 2>&1 &
sway_pid=$!
for _ in $(seq 100); do
    display=$(cd "$runtime" && ls -1 | grep -E '^wayland-[0-9]+$' | head -1)
    ipc=$(cd "$runtime" && ls -1 | grep -E '^sway-ipc\.' | head -1)
    [[ -n "$display" && -n "$ipc" ]] && break
    sleep 0.1
done
if [[ -z "${display:-}" || -z "${ipc:-}" ]]; then
    echo "bench: sway did not start: $(tail -3 "$runtime/sway.log")" >&2
    exit 0
fi
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$display SWAYSOCK=$runtime/$ipc
unset DISPLAY SDL_VIDEODRIVER

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
percent() { awk -v t="$1" -v hz="$hz" -v s="$2" 'BEGIN { printf "%.2f", t / hz / s * 100 }'; }
now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { print b - a }'; }

(cd "$runtime" && exec "$editor") >/dev/null 2>"$runtime/editor.log" &
editor_pid=$!
for _ in $(seq 100); do
    swaymsg -t get_tree 2>/dev/null | grep -q '"app_id": "rasterkin-cursor-editor"' && break
    sleep 0.1
done
if ! kill -0 "$editor_pid" 2>/dev/null; then
    echo "bench: the editor did not start on Wayland: $(cat "$runtime/editor.log")" >&2
    exit 0
fi
# Started once its CPU time stands still for half a second.
last=-1
for _ in $(seq 40); do
    current=$(ticks "$editor_pid") || break
    [[ "$current" == "$last" ]] && break
    last=$current
    sleep 0.5
done

start=$(now)
before=$(ticks "$editor_pid")
sleep "$idle"
echo "idle_cpu_percent $(percent $(($(ticks "$editor_pid") - before)) "$(since "$start")")"

# Across the grid and back, a picture pixel a move, 12 picture pixels further down each time.
coproc "$pointer_client"
moves=$((moving * 1000000 / interval_us))
start=$(now)
before=$(ticks "$editor_pid")
server_before=$(ticks "$sway_pid")
paced_start=${EPOCHREALTIME/./}
for ((move = 0; move < moves; move++)); do
    along=$((move % 96))
    crossing=$((move / 96))
    x=$((crossing % 2 == 0 ? 110 + along : 205 - along))
    y=$((33 + 12 * (crossing % 8)))
    echo "move $(((2 * x + 1) * width / 640)) $(((2 * y + 1) * height / 400)) $width $height" \
        >&"${COPROC[1]}"
    read -r answer <&"${COPROC[0]}"
    [[ "$answer" == ok ]] || { echo "bench: the virtual pointer failed: $answer" >&2; exit 0; }
    # Until the next move is due, so that the moves keep to the interval on average.
    wait_us=$((paced_start + (move + 1) * interval_us - ${EPOCHREALTIME/./}))
    ((wait_us > 0)) && sleep "$(printf '0.%06d' "$wait_us")"
done
elapsed=$(since "$start")
echo "motion_cpu_percent $(percent $(($(ticks "$editor_pid") - before)) "$elapsed")"
echo "server_cpu_percent $(percent $(($(ticks "$sway_pid") - server_before)) "$elapsed")"
echo "moves_per_second $(awk -v m="$moves" -v s="$elapsed" 'BEGIN { printf "%.1f", m / s }')"
awk '$1 == "VmHWM:" { print "peak_rss_kb", $2 } $1 == "Threads:" { print "threads", $2 }' \
    "/proc/$editor_pid/status"
