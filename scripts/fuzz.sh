#!/usr/bin/env bash
# Builds the libFuzzer targets in the clang sanitizer build (build-asan/, or $SANITIZE_BUILD_DIR; the one
# of scripts/test.sh --sanitize) and runs them all at once for $FUZZ_SECONDS each (60 by default; 0 skips
# them), each from its seeds (fuzz/corpus/<name>, the test folders of its CMake line, fuzz/regressions/<name>).
# A crash, a hang over 2 s on one input or more than 2 GB of memory fails the run; the input is copied
# into fuzz/regressions/<name>/: commit it with the fix and a test that replays it.
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${SANITIZE_BUILD_DIR:-build-asan}
SECONDS_EACH=${FUZZ_SECONDS:-60}
[ "$SECONDS_EACH" = 0 ] && exit 0
set -e
bash scripts/install-deps.sh
source scripts/sanitizer-env.sh
CC=clang CXX=clang++ bash scripts/configure.sh "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROMANEIO_SANITIZE=ON
mapfile -t names < "$BUILD_DIR/fuzz/fuzzers.txt"
targets=()
for name in "${names[@]}"; do [ -n "$name" ] && targets+=("fuzz_$name"); done
cmake --build "$BUILD_DIR" -j "$(nproc)" --target "${targets[@]}"
set +e

work="$BUILD_DIR/fuzz-work"
pids=()
for name in "${names[@]}"; do
  [ -n "$name" ] || continue
  mkdir -p "$work/$name/corpus" "$work/$name/artifacts" "fuzz/regressions/$name"
  rm -f "$work/$name/artifacts/"*
  seeds=()
  while read -r s; do [ -d "$s" ] && seeds+=("$s"); done < "$BUILD_DIR/fuzz/$name.seeds"
  QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bin/fuzz_$name" -max_total_time="$SECONDS_EACH" -timeout=2 \
    -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="$work/$name/artifacts/" \
    "$work/$name/corpus" "${seeds[@]}" "fuzz/regressions/$name" >"$work/$name/log.txt" 2>&1 &
  pids+=("$!")
done
failed=0
i=0
for name in "${names[@]}"; do
  [ -n "$name" ] || continue
  if wait "${pids[$i]}"; then result="no finding"; else result="FINDING"; failed=1; fi
  i=$((i + 1))
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name/log.txt" | grep -o '[0-9]*$' || echo "?")
  echo "fuzz_$name: $runs executions in ${SECONDS_EACH}s, $result"
  if [ "$result" != "no finding" ]; then
    tail -n 60 "$work/$name/log.txt"
    for f in "$work/$name/artifacts/"*; do
      [ -f "$f" ] && cp "$f" "fuzz/regressions/$name/" && echo "Failing input kept as fuzz/regressions/$name/$(basename "$f")"
    done
  fi
done
exit $failed
