#!/usr/bin/env bash
# How long a module's animations hold the event loop: the program
# (PEBBLE_TIMING=event-gaps) ticks a timer every millisecond and reports the
# longest gap between two ticks. Each case opens a module on a 1024 x 768
# Xvfb screen, starts a new measurement, presses one of its buttons CLICKS
# times (WAIT seconds apart) and reports the longest gap while that played.
#   tools/perf/event-gaps.sh [-d DISPLAY] [-r ROUNDS] [PROGRAM]
# Needs xvfb and xdotool. Prints one line per case and round.
set -euo pipefail
display= rounds=3
while getopts d:r: opt; do
    case $opt in
    d) display=$OPTARG ;;
    r) rounds=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
program=${1:-build/bin/pebblecount}
source "$(dirname "$0")/menu-screen.sh"
export PEBBLE_TIMING=event-gaps
start_menu_screen
log=$(mktemp)
trap 'stop_menu_screen; rm -f "$log"' EXIT

# name, module, button centre on the screen, clicks, seconds between them
# (a won board's swing needs the board solved: link_screen_test measures it)
cases=(
    "24点-演示 2 856 652 1 7"
    "连连看-提示 6 933 719 1 5"
    "消消乐-提示 3 557 711 2 5"
    "乘法积木-提示 5 482 702 2 4"
)
run_case() {
    local name=$1 module=$2 x=$3 y=$4 clicks=$5 wait=$6
    [ "$clicks" -gt 0 ] || return 0
    : >"$log"
    HOME=$home "$program" 2>>"$log" >/dev/null &
    local pid=$!
    sleep 3
    click_module "$module"
    sleep 3
    kill -USR1 "$pid"
    for _ in $(seq "$clicks"); do
        xdotool mousemove "$x" "$y" click 1
        sleep "$wait"
    done
    kill -USR2 "$pid"
    sleep 0.5
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    printf '%s: %s\n' "$name" "$(grep 'longest event-loop gap' "$log" | head -n 1)"
}
for round in $(seq "$rounds"); do
    for c in "${cases[@]}"; do
        # shellcheck disable=SC2086
        run_case $c
    done
done
