#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and the sanitizers in their own folder (build-fuzz/, or
# $FUZZ_BUILD_DIR) and runs each for a bounded time ($FUZZ_SECONDS, 60 by default; 0 skips), starting
# from its seeds. An input that fails is copied into fuzz/regressions/<name>/, whose files the ordinary
# tests replay: commit it with the fix.
set -euo pipefail
cd "$(dirname "$0")/.."
FUZZ_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
SECONDS_EACH=${FUZZ_SECONDS:-60}
[ "$SECONDS_EACH" = 0 ] && exit 0

if [ ! -f "$FUZZ_DIR/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$FUZZ_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROMANEIO_FUZZ=ON
fi

# run TARGET SEED_FOLDER...: the regression folder of TARGET is a seed folder too.
run() {
  local target=$1; shift
  local name=${target#fuzz_}
  local work="$FUZZ_DIR/fuzz-work/$name"
  local kept="fuzz/regressions/$name"
  cmake --build "$FUZZ_DIR" -j "$(nproc)" --target "$target"
  mkdir -p "$work/corpus" "$work/artifacts" "$kept"
  rm -f "$work/artifacts/"*
  echo "Fuzzing $target for ${SECONDS_EACH}s"
  if ! QT_QPA_PLATFORM=offscreen "$FUZZ_DIR/bin/$target" -max_total_time="$SECONDS_EACH" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
      "$work/corpus" "$@" "$kept" >"$work/log.txt" 2>&1; then
    tail -n 60 "$work/log.txt"
    for f in "$work/artifacts/"*; do
      [ -f "$f" ] && cp "$f" "$kept/" && echo "Failing input kept as $kept/$(basename "$f")"
    done
    return 1
  fi
  grep -E '^stat::number_of_executed_units|^Done' "$work/log.txt" || true
}

run fuzz_retorno_cobranca tests/boleto/retornos
