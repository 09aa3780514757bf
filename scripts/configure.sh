#!/usr/bin/env bash
# Configures the build folder $1 (the other arguments go to CMake) for the project's own builds: warnings
# are errors in its code. A folder already configured so is left as it is; one configured without it (by
# hand, or before the option was switched on here) is configured again, as CMake keeps a cached value.
set -euo pipefail
dir=$1
shift
if [ ! -f "$dir/build.ninja" ] || ! grep -qx 'ROMANEIO_WERROR:BOOL=ON' "$dir/CMakeCache.txt"; then
  cmake -S . -B "$dir" -G Ninja "$@" -DROMANEIO_WERROR=ON
fi
