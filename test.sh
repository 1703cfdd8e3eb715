#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer preset and runs every test with CTest;
# with --fuzz, builds and runs the fuzz targets instead.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
if [ "${1:-}" = "--fuzz" ]; then
  # libFuzzer needs clang: a build folder of its own, and only the fuzz targets are built.
  shift
  cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVESKA_FUZZ=ON >/dev/null
  cmake --build build/fuzz --target fuzz_scale
  mkdir -p build/fuzz/corpus
  exec build/fuzz/fuzz/fuzz_scale -max_total_time="${VESKA_FUZZ_SECONDS:-60}" \
    build/fuzz/corpus fuzz/corpus "$@"
fi
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev "$@"
