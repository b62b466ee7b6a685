#!/usr/bin/env bash
# Start-up to the complete first menu frame, against an empty Qt window of
# the same size, on a 1024 x 768 Xvfb screen: both quit after their first
# frame (PEBBLE_TIMING=first-frame) and hyperfine times the whole processes.
#   tools/perf/start-up.sh [-d DISPLAY] [BUILD_DIR] [hyperfine options]
# Needs xvfb and hyperfine; the yardstick is BUILD_DIR/benchmarks/empty_window.
set -euo pipefail
display=99
if [ "${1:-}" = -d ]; then
    display=$2
    shift 2
fi
build=${1:-build}
shift || true
export DISPLAY=:$display PEBBLE_TIMING=first-frame
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
home=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$home"' EXIT
sleep 1
HOME=$home hyperfine -N --warmup 3 "$@" "$build/bin/pebblecount" "$build/benchmarks/empty_window"
