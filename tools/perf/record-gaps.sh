#!/usr/bin/env bash
# How long the screen's thread is held by the learning record on a big one:
# a record of ITEMS problems (3 children, 12 months) is made for a throw-away
# HOME, the program (PEBBLE_TIMING=event-gaps) opens 成长记录 with F3, then
# exports the table to a file; each step reports the longest gap between two
# turns of the event loop while it ran. The export's step starts as the file
# dialog is answered, so the dialog's own making is not counted.
#   tools/perf/record-gaps.sh [-n ITEMS] [-r ROUNDS] [-s SHOT.png] [PROGRAM]
# Runs itself under xvfb-run when no DISPLAY is set; needs xdotool (and
# ImageMagick's import for -s, a screenshot taken while the export runs).
set -euo pipefail
items=1000000 rounds=3 shot=
while getopts n:r:s: opt; do
    case $opt in
    n) items=$OPTARG ;;
    r) rounds=$OPTARG ;;
    s) shot=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
program=$(realpath "${1:-build/bin/pebblecount}")
maker=$(realpath "$(dirname "$0")/../../build/benchmarks/big_record")
[ -n "${MAKER:-}" ] && maker=$MAKER
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" -n "$items" -r "$rounds" ${shot:+-s "$shot"} "$program"
fi
home=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$home" "$log"' EXIT
record=$home/.config/Pebblecount/Config/record.sqlite
mkdir -p "$(dirname "$record")"
"$maker" "$record" "$items"

gap() { grep 'longest event-loop gap' "$log" | tail -n 1; }
for round in $(seq "$rounds"); do
    : >"$log"
    out=$home/export-$round.csv
    HOME=$home PEBBLE_TIMING=event-gaps "$program" 2>>"$log" >/dev/null &
    pid=$!
    sleep 4
    kill -USR1 "$pid"
    xdotool key F3
    sleep 4
    kill -USR2 "$pid"
    sleep 0.3
    echo "round $round, open 成长记录: $(gap)"
    xdotool mousemove 912 703 click 1 # 导出表格
    sleep 2
    xdotool key ctrl+a type --delay 5 "$out"
    sleep 0.5
    kill -USR1 "$pid"
    xdotool key Return
    if [ -n "$shot" ] && [ "$round" = 1 ]; then
        sleep 1
        import -window root "$shot"
    fi
    for _ in $(seq 200); do
        [ -f "$out" ] && break
        sleep 0.1
    done
    sleep 1
    kill -USR2 "$pid"
    sleep 0.3
    echo "round $round, export ($(wc -l <"$out" 2>/dev/null || echo no) lines): $(gap)"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done
