#!/usr/bin/env bash
# The menu under the scales desktops set, against the same screen without one:
# Xvfb at 1920 x 1080 with QT_SCREEN_SCALE_FACTORS (as KDE exports it) and
# QT_SCALE_FACTOR, Xvfb at 1366 x 768 with QT_SCALE_FACTOR=1.25, and native
# Wayland under Weston (its X11 back end inside Xvfb) at --scale=1 and 2.
# Prints how many pixels differ from the unscaled picture (Weston draws its
# own pointer: a few hundred pixels) and fails when a case differs more.
# usage: tools/desktop-scales.sh [BUILD_DIR] [OUT_DIR]   (needs xvfb, imagemagick, weston)
set -euo pipefail
build=$(realpath "${1:-build}")
out=$(realpath -m "${2:-$(mktemp -d)}")
mkdir -p "$out/home"
program=$build/bin/pebblecount
[ -x "$program" ] || { echo "build the program first" >&2; exit 2; }
limit=${LIMIT:-2000}

# On an X screen of SIZE: shoots the root window NAME.png after the start.
on_x() { # NAME SIZE ENV...
  local name=$1 size=$2; shift 2
  xvfb-run -a -s "-screen 0 ${size}x24" sh -c '
    out=$1 program=$2; shift 2
    env "$@" HOME="${out%/*}/home" "$program" >"$out.log" 2>&1 & pid=$!
    sleep 4; import -window root "$out"; kill $pid' sh "$out/$name.png" "$program" "$@"
}

# Weston on an X screen of SIZE, its output WIDTHxHEIGHT logical units at SCALE.
on_weston() { # NAME SIZE WIDTH HEIGHT SCALE
  local name=$1 size=$2
  xvfb-run -a -s "-screen 0 ${size}x24" sh -c '
    out=$1 program=$2 width=$3 height=$4 scale=$5
    export XDG_RUNTIME_DIR=$(mktemp -d); chmod 700 "$XDG_RUNTIME_DIR"
    weston --backend=x11-backend.so --width=$width --height=$height --scale=$scale \
      --socket=wayland-pc --idle-time=0 >"$out.weston.log" 2>&1 & wpid=$!
    for _ in $(seq 20); do [ -S "$XDG_RUNTIME_DIR/wayland-pc" ] && break; sleep 0.5; done; sleep 1
    env -u DISPLAY WAYLAND_DISPLAY=wayland-pc HOME="${out%/*}/home" "$program" >"$out.log" 2>&1 & pid=$!
    sleep 5; import -window root "$out"; kill $pid; kill $wpid; wait $wpid
    rm -rf "$XDG_RUNTIME_DIR"' sh "$out/$name.png" "$program" "$3" "$4" "$5"
}

differ() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

on_x plain-1920 1920x1080 A=1
on_x kde-125 1920x1080 "QT_SCREEN_SCALE_FACTORS=screen=1.25;"
on_x kde-150 1920x1080 "QT_SCREEN_SCALE_FACTORS=screen=1.5;"
on_x qt-150 1920x1080 QT_SCALE_FACTOR=1.5
on_x plain-1366 1366x768 A=1
on_x qt-125-1366 1366x768 QT_SCALE_FACTOR=1.25
on_weston weston-1 1920x1080 1920 1080 1
on_weston weston-2 1920x1080 960 540 2
on_weston weston-2-big 3840x2160 1920 1080 2
convert "$out/weston-2-big.png" -resize 50% "$out/weston-2-big-half.png"

failed=0
report() { # CASE REFERENCE [LIMIT]
  local n; n=$(differ "$out/$2.png" "$out/$1.png")
  echo "$1: $n pixels differ from $2"
  [ "${n%%.*}" -le "${3:-$limit}" ] 2>/dev/null || failed=1
}
for c in kde-125 kde-150 qt-150 weston-1 weston-2; do report $c plain-1920; done
report qt-125-1366 plain-1366
# Brought down from 3840 x 2160: the same layout, resampled.
echo "weston-2-big (halved): RMSE $(compare -metric RMSE "$out/plain-1920.png" "$out/weston-2-big-half.png" null: 2>&1 || true)"
echo "pictures in $out"
exit $failed
