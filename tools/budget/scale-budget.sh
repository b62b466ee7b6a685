#!/usr/bin/env bash
# The cost of scaling the program to the screen, measured on virtual X screens
# (Xvfb) in one run on this machine:
#   - time to the menu's first complete frame at 1920 x 1080 against 1024 x 768
#     (median of RUNS starts each; budget: at most 1.5 times);
#   - every module's slide at 1920 x 1080, designed against measured duration
#     (budget: within 10 %);
#   - resident memory once all seven modules have been open at 1920 x 1080
#     (budget: at most 130 MB);
#   - the size of the pictures file.
# usage: tools/budget/scale-budget.sh [BUILD_DIR] (default build; needs scale_probe built)
set -euo pipefail
build=${1:-build}
probe=$build/bin/scale_probe
runs=${RUNS:-5}
[ -x "$probe" ] || { echo "build the probe first: cmake --build $build --target scale_probe" >&2; exit 2; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

on_screen() { # SIZE COMMAND...: runs the probe on a fresh virtual screen
  local size=$1; shift
  HOME=$home xvfb-run -a -s "-screen 0 ${size}x24" env -u QT_SCALE_FACTOR "$@" 2>/dev/null
}

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

# The two sizes take turns, so that a busy spell of the machine hits both alike.
for _ in $(seq "$runs"); do
  for size in 1024x768 1920x1080; do
    echo "$size $(on_screen "$size" "$probe" first-frame)"
  done
done > "$home/frames"
column_median() { awk -v s="$1" -v c="$2" '$1 == s {print $c}' "$home/frames" | median; }
for what in "clock 3" "processor 5"; do
  set -- $what
  small=$(column_median 1024x768 "$2")
  large=$(column_median 1920x1080 "$2")
  ratio=$(awk -v a="$large" -v b="$small" 'BEGIN {printf "%.2f", a / b}')
  echo "first menu frame ($1 time, median of $runs): 1024x768 ${small} ms, 1920x1080 ${large} ms, ratio ${ratio} (budget 1.50)"
done

echo "modules at 1920x1080:"
report=$(on_screen 1920x1080 "$probe" modules)
echo "$report" | awk '
  /^[0-9]/ { off = ($3 - $2) * 100.0 / $2; if (off > worst) worst = off;
             printf "  module %d slide: designed %d ms, measured %d ms (%+.1f %%)\n", $1, $2, $3, off }
  /resident_kb/ { printf "resident memory after all seven modules: %.1f MB (budget 130)\n", $2 / 1024 }
  END { printf "slowest slide: %+.1f %% of its designed duration (budget +10 %%)\n", worst }'

rcc=$build/bin/pictures.rcc
echo "pictures.rcc: $(du -k "$rcc" | cut -f1) KiB ($(stat -c %s "$rcc") bytes)"
