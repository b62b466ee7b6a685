#!/usr/bin/env bash
# Checks the Debian package the way a school's administrator meets it:
# installs it with apt, runs both programs from the installed copy (the
# companion prints a columns sheet and matchstick puzzles from the installed
# level file; the program starts under Xvfb until its menu window shows),
# removes it with purge and checks that nothing of it is left in /usr.
# Needs root, Xvfb (xvfb-run) and xdotool.
# Usage: tools/check-package.sh [PACKAGE.deb]   (default: the newest build/pebblecount_*.deb)
set -euo pipefail
cd "$(dirname "$0")/.."

deb=$(realpath "${1:-$(ls -t build/pebblecount_*.deb 2>/dev/null | head -n 1)}")
[ -f "$deb" ] || { echo "check-package: no package; run scripts/package.sh first" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "check-package: run as root, it installs the package" >&2; exit 2; }
if dpkg-query -W -f='${Status}' pebblecount 2>/dev/null | grep -q 'ok installed'; then
  echo "check-package: pebblecount is installed already; remove it first" >&2
  exit 2
fi
version=$(dpkg-deb -f "$deb" Version)
work=$(mktemp -d)
installed=no
cleanup() {
  [ "$installed" = yes ] && DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq pebblecount >/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "check-package: FAILED: $*" >&2; exit 1; }
step() { echo "== $*"; }

listing() { find /usr -xdev 2>/dev/null | LC_ALL=C sort; }
listing >"$work/before"

step "installing $(basename "$deb") with apt"
installed=yes
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get install"; }
dpkg -L pebblecount >"$work/files"
for path in /usr/bin/pebblecount /usr/bin/pebblecount-cli /usr/share/pebblecount/pictures.rcc \
  /usr/share/pebblecount/Game4Level.ini /usr/share/pebblecount/memorylink.ini \
  /usr/share/applications/com.pebblecount.Pebblecount.desktop \
  /usr/share/metainfo/com.pebblecount.Pebblecount.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/com.pebblecount.Pebblecount.svg \
  /usr/share/man/man6/pebblecount.6.gz /usr/share/man/man1/pebblecount-cli.1.gz; do
  grep -qx "$path" "$work/files" || fail "$path is not in the package"
done

step "both programs tell their version"
[ "$(pebblecount-cli --version | head -n 1)" = "pebblecount-cli $version" ] || fail "pebblecount-cli --version"
[ "$(env -u DISPLAY pebblecount --version | head -n 1)" = "pebblecount $version" ] || fail "pebblecount --version"

step "the companion prints a columns sheet and puzzles from the installed level file"
(cd "$work" && pebblecount-cli columns --count 3 --seed 7 -o sheet.txt) || fail "pebblecount-cli columns"
[ -s "$work/sheet.txt" ] || fail "the columns sheet is empty"
[ "$(pebblecount-cli matchsticks --count 2 --seed 7 | wc -l)" -eq 2 ] || fail "pebblecount-cli matchsticks"

step "the program starts under Xvfb and shows its menu window"
mkdir -p "$work/home"
env -u ALLUSERSPROFILE HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    pebblecount >"$1/program.log" 2>&1 &
    program=$!
    shown=1
    for _ in $(seq 60); do
      if xdotool search --onlyvisible --name "^卵石算盘$" >/dev/null 2>&1; then shown=0; break; fi
      kill -0 "$program" 2>/dev/null || break
      sleep 1
    done
    kill "$program" 2>/dev/null; wait "$program" 2>/dev/null
    exit "$shown"' _ "$work" || { cat "$work/program.log" >&2; fail "no menu window within 60 s"; }

step "removing it with apt-get purge"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq pebblecount >>"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get purge"; }
installed=no
listing >"$work/after"
# Paths new since the start and owned by no package were left behind.
# Packages apt pulled in own theirs; the caches that dpkg triggers rebuild
# for every icon or desktop entry belong to the system, not to us.
leftovers=$(LC_ALL=C comm -13 "$work/before" "$work/after" | while read -r path; do
  case "$path" in */icon-theme.cache | */mimeinfo.cache) continue ;; esac
  dpkg -S "$path" >/dev/null 2>&1 || echo "$path"
done)
[ -z "$leftovers" ] || fail "left in /usr after purge: $leftovers"
# Nothing that was there before may have gone with it either.
gone=$(LC_ALL=C comm -23 "$work/before" "$work/after")
[ -z "$gone" ] || fail "removed from /usr with the package: $gone"
echo "check-package: $(basename "$deb") installs, runs and removes cleanly"
