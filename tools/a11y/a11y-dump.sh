#!/usr/bin/env bash
# Starts the program on a virtual screen with the accessibility bridge on,
# opens the menu and every module from it, prints what a screen reader sees
# and fails when a button has no name.
#   tools/a11y/a11y-dump.sh [build/bin/pebblecount]
# Needs xvfb, xdotool, dbus and python3-pyatspi (scripts/install-deps.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:-build/bin/pebblecount}")
[ -x "$program" ] || { echo "no program at $program" >&2; exit 2; }
if [ -z "${PEBBLE_A11Y_INNER:-}" ]; then
    export PEBBLE_A11Y_INNER=1
    exec xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- "$0" "$program"
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
HOME=$home /usr/bin/python3 "$here/a11y_dump.py" "$program"
