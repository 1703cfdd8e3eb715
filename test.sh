#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer preset and runs every test with CTest;
# with --fuzz, builds and runs the fuzz targets instead.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
if [ "${1:-}" = "--fuzz" ]; then
  # libFuzzer needs clang: a build folder of its own, and only the fuzz target is built.
  # VESKA_FUZZ_TARGET=zpl fuzzes the label renderer instead of the scale decoder.
  shift
  target=${VESKA_FUZZ_TARGET:-scale}
  seeds=fuzz/corpus found=build/fuzz/corpus
  [ "$target" = scale ] || { seeds=fuzz/corpus_$target; found=build/fuzz/corpus_$target; }
  cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVESKA_FUZZ=ON >/dev/null
  cmake --build build/fuzz --target "fuzz_$target"
  mkdir -p "$found"
  exec "build/fuzz/fuzz/fuzz_$target" -max_total_time="${VESKA_FUZZ_SECONDS:-60}" \
    "$found" "$seeds" "$@"
fi
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev "$@"
