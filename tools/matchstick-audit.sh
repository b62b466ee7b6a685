#!/usr/bin/env bash
# tools/matchstick-audit.sh [CLI] [LEVEL_FILE] [SEED] [COUNT]
# Makes COUNT puzzles (1000) from every level of the level file with the
# companion and counts those a child cannot read as an equation.
set -euo pipefail
cli=${1:-build/bin/pebblecount-cli}
levels=${2:-resources/data/Game4Level.ini}
seed=${3:-7}
count=${4:-1000}
puzzles=$(mktemp)
trap 'rm -f "$puzzles"' EXIT
for level in $(seq 1 68); do
    "$cli" matchsticks --level "$level" --count "$count" --seed "$seed" --levels "$levels" | cut -f1
done >"$puzzles"
tally() { printf '%-32s %s\n' "$1" "$(grep -cE "$2" "$puzzles" || true)"; }
printf '%-32s %s\n' "puzzles" "$(wc -l <"$puzzles")"
tally "operator right after =" '=[-+*/]'
tally "operator right before =" '[-+*/]='
tally "number with a leading zero" '(^|[-+*/=])0[0-9]'
tally "any of these" '=[-+*/]|[-+*/]=|(^|[-+*/=])0[0-9]'
