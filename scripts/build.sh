#!/usr/bin/env bash
# scripts/build.sh BUILD_DIR BUILD_TYPE: configures (once) and builds.
set -euo pipefail
dir=${1:-build}
type=${2:-Release}
generator=()
command -v ninja >/dev/null && [ ! -f "$dir/CMakeCache.txt" ] && generator=(-G Ninja)
cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE="$type"
cmake --build "$dir" --parallel "$(nproc)"
