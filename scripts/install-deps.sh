#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test Pebblecount.
# Safe to run again: packages already present are skipped.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-translations-l10n
  libqt6sql6-sqlite libsqlite3-dev
  libgl-dev libxkbcommon-dev
  libzip-dev zipcmp zipmerge ziptool libgmp-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fontconfig fonts-noto-cjk fonts-lxgw-wenkai fonts-dseg fonts-liberation fonts-dejavu-core fonts-noto-color-emoji
  xvfb xauth xdotool hyperfine
  at-spi2-core python3-pyatspi dbus-daemon
  libqt6sql6-psql postgresql-15
  dpkg-dev debhelper debootstrap file lintian desktop-file-utils appstream
  poppler-utils imagemagick
  qt6-base-private-dev qt6-wayland weston
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

run_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
echo "Installing: ${missing[*]}"
run_root apt-get update -qq
DEBIAN_FRONTEND=noninteractive run_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
