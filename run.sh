#!/usr/bin/env bash
# Installs what is missing, builds Pebblecount in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
bash scripts/build.sh build Release
exec build/bin/pebblecount "$@"
