#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
#   --sanitize  the same in build-asan/ with clang, AddressSanitizer, UndefinedBehaviorSanitizer and
#               LeakSanitizer (CMake option ROMANEIO_SANITIZE); any finding fails the test that made it. The
#               monkey then runs once more on a seed of its own, printed (MONKEY_SEED=N replays it; set, it
#               is the seed taken).
#   --date "YYYY-MM-DD HH:MM"
#               runs the tests as on another day: the build as usual, then every test with the clock
#               starting at that moment and running on (Debian's faketime); no fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."
SANITIZE=0
DATE=""
usage() { echo "usage: $0 [--sanitize | --date \"YYYY-MM-DD HH:MM\"]" >&2; exit 2; }
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize) SANITIZE=1 ;;
    --date) [ $# -ge 2 ] || usage; DATE=$2; shift ;;
    --date=*) DATE=${1#--date=} ;;
    *) usage ;;
  esac
  shift
done
# The date run is the normal build's: the fuzz targets hang under libfaketime in the sanitizer build.
if [ "$SANITIZE" -eq 1 ] && [ -n "$DATE" ]; then usage; fi
if [ -n "$DATE" ] && ! date -d "$DATE" >/dev/null 2>&1; then
  echo "$0: --date: not a date: $DATE" >&2
  exit 2
fi

if [ "$SANITIZE" -eq 0 ]; then
  bash scripts/build.sh
  BUILD_DIR=${BUILD_DIR:-build}
else
  bash scripts/install-deps.sh
  BUILD_DIR=${BUILD_DIR:-build-asan}
  source scripts/sanitizer-env.sh
  CC=clang CXX=clang++ bash scripts/configure.sh "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROMANEIO_SANITIZE=ON
  # The build lists each test executable's tests by running it: no leak report at that exit.
  ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" cmake --build "$BUILD_DIR" -j "$(nproc)"
fi
export QT_QPA_PLATFORM=offscreen
# Only the tests see the other date (the build's tools compare file times). The clock runs on from it, and
# time-outs measured on the monotonic clock stay true.
clock=()
if [ -n "$DATE" ]; then
  clock=(faketime -m --exclude-monotonic "$DATE")
  echo "Tests with the clock at $("${clock[@]}" date '+%Y-%m-%d %H:%M %A')"
fi
# The monkey's own seeds first, whatever the environment holds.
(cd "$BUILD_DIR" && env -u MONKEY_SEED "${clock[@]}" ctest --output-on-failure -j "$(nproc)" --timeout 300)
if [ "$SANITIZE" -eq 1 ]; then
  seed=${MONKEY_SEED:-$(date +%s)}
  echo "The monkey on other paths: MONKEY_SEED=$seed"
  (cd "$BUILD_DIR" && MONKEY_SEED=$seed ctest --output-on-failure -j "$(nproc)" --timeout 300 -R '^Screens/RandomRun\.')
fi
# The fuzz targets, each for a bounded time, in the sanitizer build.
if [ "$SANITIZE" -eq 0 ] && [ -z "$DATE" ]; then
  bash scripts/fuzz.sh
fi
