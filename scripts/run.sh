#!/usr/bin/env bash
# Installs what is missing, builds, and starts the host on the demo database. Extra arguments go to the host.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
exec "$BUILD_DIR/bin/quillora-host" "$@"
