#!/usr/bin/env bash
# Resident memory of the real program after all seven modules have been
# opened from the menu by clicks (each left with Escape), on a 1920 x 1080
# Xvfb screen, with a cache folder of its own; then the size of its picture
# cache (~/.cache/pebblecount/pictures). Runs itself under xvfb-run when no DISPLAY is set; needs xdotool.
#   tools/perf/memory-seven.sh [-r ROUNDS] [-s SHOT.png] [PROGRAM]
# Prints one line per round: "<MB resident> <MB of cache>".
set -euo pipefail
rounds=3 shot=
while getopts r:s: opt; do
    case $opt in
    r) rounds=$OPTARG ;;
    s) shot=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
program=$(realpath "${1:-build/bin/pebblecount}")
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" -r "$rounds" ${shot:+-s "$shot"} "$program"
fi
# The menu's buttons on a 1920 x 1080 screen, top to bottom.
ys=(362 436 512 588 664 740 816)
for round in $(seq "$rounds"); do
    home=$(mktemp -d)
    HOME=$home "$program" >/dev/null 2>&1 &
    pid=$!
    sleep 4
    for y in "${ys[@]}"; do
        xdotool mousemove 414 "$y" click 1
        sleep 3
        xdotool key Escape
        sleep 2
    done
    [ -n "$shot" ] && import -window root "$shot"
    rss=$(awk '/^VmRSS/ { print $2 }' /proc/"$pid"/status)
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    cache=$(du -sk "$home/.cache/pebblecount/pictures" 2>/dev/null | cut -f1)
    awk -v r="$rss" -v c="${cache:-0}" 'BEGIN { printf "%.1f MB resident, %.1f MB of cache\n", r / 1024, c / 1024 }'
    rm -rf "$home"
done
