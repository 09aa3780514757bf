#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
#   --sanitize  the same in build-asan/ with clang, AddressSanitizer, UndefinedBehaviorSanitizer and
#               LeakSanitizer (CMake option ROMANEIO_SANITIZE); any finding fails the test that made it.
set -euo pipefail
cd "$(dirname "$0")/.."
SANITIZE=0
for arg in "$@"; do
  case "$arg" in
    --sanitize) SANITIZE=1 ;;
    *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
  esac
done

if [ "$SANITIZE" -eq 0 ]; then
  bash scripts/build.sh
  BUILD_DIR=${BUILD_DIR:-build}
else
  bash scripts/install-deps.sh
  BUILD_DIR=${BUILD_DIR:-build-asan}
  source scripts/sanitizer-env.sh
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROMANEIO_SANITIZE=ON
  fi
  # The build lists each test executable's tests by running it: no leak report at that exit.
  ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" cmake --build "$BUILD_DIR" -j "$(nproc)"
fi
export QT_QPA_PLATFORM=offscreen
(cd "$BUILD_DIR" && ctest --output-on-failure -j "$(nproc)" --timeout 300)
# The fuzz targets, each for a bounded time, in the sanitizer build.
if [ "$SANITIZE" -eq 0 ]; then
  bash scripts/fuzz.sh
fi
