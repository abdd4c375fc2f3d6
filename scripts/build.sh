#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR) with warnings as errors. The default is an
# optimised build without debug information at -O2 (the level the measurements are taken at;
# -O3 only makes the build slower); BUILD_TYPE=Debug or RelWithDebInfo for debugging.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DTANGRAM_WERROR=ON "$@"
cmake --build "$build" -j"$(nproc)"
