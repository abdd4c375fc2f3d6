#!/usr/bin/env bash
# CI's sanitizer phase in one clang build: the game, its tools, the unit tests and the fuzz
# targets, everything compiled with address and undefined-behaviour sanitizers (and libFuzzer's
# coverage); only the fuzz targets link libFuzzer's main. Runs the unit tests, then each fuzz
# target briefly (scripts/fuzz-ci.sh). The build dir is left for later runs on it (the soak
# tool is built there too).
#   scripts/sanitize-ci.sh [BUILD_DIR] [FUZZ_SECONDS_PER_TARGET]
# BUILD_DIR defaults to build-sanitize. It does not generate the puzzles again: the tests that
# play real puzzles read the ones the normal build made (build/bin/data, or
# $TANGRAM_STREAMING_ASSETS_DIR). The offline content tools (the generator, the figure composer
# and fitter, whose output the normal build checks) are left out. Line tables (-g1) are all the
# sanitizers' traces need. The fuzz coverage is libFuzzer's counters without tracing every
# comparison (SANITIZE_FUZZ_COVERAGE=-fsanitize=fuzzer-no-link for the full set): the unit tests
# and the soak run about twice and 10% faster, and a brief fuzz run still sees every new edge.
# -O1 makes the sanitized tests and the fuzz targets several times faster than -O0.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-sanitize}"
seconds="${2:-20}"
t0=$(date +%s)
step() { echo "== sanitize-ci: $1 after $(( $(date +%s) - t0 )) s"; }

BUILD_DIR="$build" BUILD_TYPE=Debug bash "$root/scripts/build.sh" \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DTANGRAM_SANITIZE=ON -DTANGRAM_FUZZ=ON -DTANGRAM_BUILD_BENCH=OFF -DTANGRAM_CONTENT_TOOLS=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" \
  -DTANGRAM_FUZZ_COVERAGE="${SANITIZE_FUZZ_COVERAGE:--fsanitize-coverage=inline-8bit-counters,pc-table}"
step "built"

TANGRAM_STREAMING_ASSETS_DIR="${TANGRAM_STREAMING_ASSETS_DIR:-$root/build/bin/data/StreamingAssets}" \
  TANGRAM_LOG=quiet ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$root/.ci/lsan.supp" \
  ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 900
step "sanitized unit tests passed"

bash "$root/scripts/fuzz-ci.sh" "$build" "$seconds"
step "fuzz targets clean"
