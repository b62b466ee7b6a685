#!/usr/bin/env bash
# Idle cost: the share of one core the program uses while nobody touches it,
# on the menu and with each module open (clicked from the menu), on a
# 1024 x 768 Xvfb screen (a free display unless -d names one). The CPU time
# of the whole process over SECONDS, threads that end meanwhile included
# (Qt's pool threads come and go): perf stat's task-clock where perf works,
# else the process's own clock from /proc/PID/stat (whole 10 ms ticks).
#   tools/perf/idle-cpu.sh [-d DISPLAY] [-s SECONDS] [PROGRAM] [menu|1..7 ...]
# Needs xvfb and xdotool. Prints one line per case: "<case> <percent>".
set -euo pipefail
display= seconds=60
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

# Nanoseconds of CPU the process $1 uses over $2 seconds.
cpu_ns() {
    local out
    if out=$(perf stat -x, -e task-clock -p "$1" -- sleep "$2" 2>&1 >/dev/null) &&
        awk -F, '$3 == "task-clock" { found = 1 } END { exit !found }' <<<"$out"; then
        # "<not counted>": the process was not on a processor at all
        awk -F, '$3 == "task-clock" { printf "%.0f", ($1 ~ /^[0-9.]+$/ ? $1 : 0) * 1e6 }' <<<"$out"
        return
    fi
    local hz before after
    hz=$(getconf CLK_TCK)
    # utime + stime of the process, its ended threads included (fields 14, 15
    # after the name, which may hold spaces: counted from the closing parenthesis).
    ticks() { sed 's/.*) //' /proc/"$1"/stat | awk '{ print $12 + $13 }'; }
    before=$(ticks "$1")
    sleep "$2"
    after=$(ticks "$1")
    awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.0f", t * 1e9 / hz }'
}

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
    used=$(cpu_ns "$pid" "$seconds")
    kill $pid
    wait $pid 2>/dev/null || true
    awk -v c="$c" -v t="$used" -v s="$seconds" \
        'BEGIN { printf "%s %.3f %%\n", c, 100 * t / 1e9 / s }'
done
