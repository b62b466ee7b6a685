#!/usr/bin/env bash
# Builds the Debian packages pebblecount (the programs) and pebblecount-data
# (pictures, sounds, data files) from debian/ with dpkg-buildpackage, in a
# copy of the source tree, and checks them with lintian. Prints the paths of
# the two .deb files. Usage: scripts/package.sh [OUTPUT_DIR]   (build/packages)
# The tests are left to ./test.sh (DEB_BUILD_OPTIONS=nocheck); without it
# the package build runs them too.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/packages}")
version=$(dpkg-parsechangelog -S Version)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
src="$work/pebblecount-$version"
mkdir -p "$src" "$out"
# The files of the checkout as they stand, without build folders.
git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$src" 2>/dev/null || true
profiles=()
[[ " ${DEB_BUILD_OPTIONS:-nocheck} " == *" nocheck "* ]] && profiles=(-Pnocheck)
(cd "$src" && DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-nocheck} parallel=$(nproc)" \
  dpkg-buildpackage -us -uc -b "${profiles[@]}" >"$work/build.log" 2>&1) || { tail -n 60 "$work/build.log" >&2; exit 1; }
rm -f "$out"/pebblecount*_"$version"_*.deb "$out"/pebblecount*_"$version"_*.changes
mv "$work"/*.deb "$work"/*.changes "$work"/*.buildinfo "$out"/
if command -v lintian >/dev/null; then
  # Errors and warnings fail; the pedantic notes that stay are explained in the README.
  lintian --pedantic --fail-on error,warning \
    "$out"/pebblecount_"$version"_*.changes >&2
fi
ls "$out"/pebblecount_"$version"_*.deb "$out"/pebblecount-data_"$version"_all.deb
