#!/usr/bin/env bash
# Slide-in timing: each module is clicked open from the menu ROUNDS times on
# a 1024 x 768 Xvfb screen; the program (PEBBLE_TIMING=1) reports when the
# slide ended after the click and when it was designed to end.
#   tools/perf/slide-in.sh [-d DISPLAY] [-r ROUNDS] [PROGRAM]
# Needs xvfb and xdotool. Prints the program's lines, then per module the
# median lateness in ms.
set -euo pipefail
display= rounds=5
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
export PEBBLE_TIMING=1
start_menu_screen
log=$(mktemp)
trap 'stop_menu_screen; rm -f "$log"' EXIT
for round in $(seq "$rounds"); do
    for m in 1 2 3 4 5 6 7; do
        HOME=$home "$program" 2>>"$log" >/dev/null &
        pid=$!
        sleep 3
        click_module "$m"
        sleep 3
        kill $pid
        wait $pid 2>/dev/null || true
    done
done
grep 'slide-in' "$log"
for m in 1 2 3 4 5 6 7; do
    grep "module $m:" "$log" | sed -E 's/.*: ([0-9]+) ms.*designed ([0-9]+) ms/\1 \2/' |
        awk '{ print $1 - $2 }' | sort -n | awk -v m="$m" '{ v[NR] = $1 }
            END { if (NR) printf "module %s: median %d ms late (of %d)\n", m, v[int((NR + 1) / 2)], NR }'
done
