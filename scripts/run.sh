#!/usr/bin/env bash
# Installs what is missing, builds the host and the module, and starts the host on the demo database
# (created on first start in the user's data folder). Extra arguments go to the host (--help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$BUILD_DIR" --target quillora-host romaneio -j "$(nproc)"
exec "$BUILD_DIR/bin/quillora-host" "$@"
