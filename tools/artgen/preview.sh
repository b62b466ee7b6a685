#!/usr/bin/env bash
# tools/artgen/preview.sh [BUILD_DIR] [OUT.png]: draws every picture and lays
# them out on one contact sheet (needs ImageMagick's montage), so a change to
# the style can be judged at a glance.
set -euo pipefail
build=${1:-build}
out=${2:-$build/art/contact-sheet.png}
cmake --build "$build" --target pebble_artgen >/dev/null
rm -rf "$build/art/preview"
QT_QPA_PLATFORM=offscreen "$build/tools/pebble_artgen" "$build/art/preview"
files=$(find "$build/art/preview" -name '*.png' -o -name '*.bmp' -o -name '*.jpg' | sort -V)
# shellcheck disable=SC2086
montage -font DejaVu-Sans -pointsize 14 -label '%t %wx%h' -background '#bbbbbb' -geometry '+6+6' -tile 6x $files "$out"
echo "$out"
