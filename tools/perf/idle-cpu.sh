#!/usr/bin/env bash
# Idle cost: the share of one core the program uses while nobody touches it,
# on the menu and with each module open (clicked from the menu), on a
# 1024 x 768 Xvfb screen. CPU time of all the program's threads over SECONDS,
# from /proc/PID/task/*/schedstat (nanoseconds; /proc/PID/stat counts whole
# 10 ms ticks, too coarse for a program that wakes once a second).
#   tools/perf/idle-cpu.sh [-d DISPLAY] [-s SECONDS] [PROGRAM] [menu|1..7 ...]
# Needs xvfb and xdotool. Prints one line per case: "<case> <percent>".
set -euo pipefail
display=99 seconds=60
while getopts d:s: opt; do
    case $opt in
    d) display=$OPTARG ;;
    s) seconds=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
program=${1:-build/bin/pebblecount}
shift || true
cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=(menu 1 2 3 4 5 6 7)

source "$(dirname "$0")/menu-screen.sh"
start_menu_screen
trap stop_menu_screen EXIT

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ns += $1} END {printf "%.0f", ns}'; }

for c in "${cases[@]}"; do
    HOME=$home "$program" >/dev/null 2>&1 &
    pid=$!
    sleep 3
    if [ "$c" != menu ]; then
        click_module "$c"
        sleep 4
        xdotool mousemove 1000 10 # off the module's buttons
        sleep 1
    fi
    before=$(cpu_ns $pid)
    sleep "$seconds"
    after=$(cpu_ns $pid)
    kill $pid
    wait $pid 2>/dev/null || true
    awk -v c="$c" -v t=$((after - before)) -v s="$seconds" \
        'BEGIN { printf "%s %.3f %%\n", c, 100 * t / 1e9 / s }'
done
