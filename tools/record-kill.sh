#!/usr/bin/env bash
# tools/record-kill.sh [BUILD_DIR] [RUNS]: plays sets into a fresh learning
# record and kills the player (kill -9) RUNS times at random moments, then
# quits it RUNS times while the settings folder cannot be written; finally
# checks that every answer judged (wrong ones and later tries included) is
# in the record exactly once, with its last try, and no set is left open.
set -euo pipefail
build=${1:-build}
runs=${2:-100}
player="$build/bin/record-kill-player"
[ -x "$player" ] || { echo "no $player: build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
config="$work/config"
mkdir -p "$config"
record="$config/record.sqlite"
log="$work/judged.log"
# Journals go to the user's data folder while the settings folder is read-only.
export XDG_DATA_HOME="$work/data"
export QT_QPA_PLATFORM=offscreen

echo "kill -9 at random moments: $runs runs"
for ((i = 0; i < runs; ++i)); do
    "$player" play "$record" "$log" &
    pid=$!
    sleep "0.$(printf '%03d' $((RANDOM % 600)))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
done
"$player" check "$record" "$log"

echo "quits with the settings folder read-only: $runs runs"
for ((i = 0; i < runs; ++i)); do
    chmod 555 "$config"
    "$player" play "$record" "$log" --quit-after $((1 + RANDOM % 30)) 2>/dev/null
    chmod 755 "$config"
done
left=$(find "$work/data" -name '*.pending-*' | wc -l)
echo "journals left by the quits: $left"
"$player" check "$record" "$log"
left=$(find "$work/data" "$config" -name '*.pending-*' | wc -l)
echo "journals left after the check: $left"
[ "$left" -eq 0 ]
