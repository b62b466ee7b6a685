#!/usr/bin/env bash
# Builds the Debian package build/pebblecount_<version>_<arch>.deb and checks
# it with lintian when lintian is there. Usage: scripts/package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
[ -f "$dir/CMakeCache.txt" ] || bash scripts/build.sh "$dir" Release
cmake --build "$dir" --target package --parallel "$(nproc)"
deb=$(ls -t "$dir"/pebblecount_*.deb | head -n 1)
if command -v lintian >/dev/null; then
  # Errors fail the build; warnings are listed in the README with why they stay.
  lintian --fail-on error "$deb"
fi
echo "$deb"
