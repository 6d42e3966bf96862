#!/usr/bin/env bash
# Builds MERON and runs every test: the folder layering, the main build (warnings as errors), the
# same tests again in a build with the address and undefined-behaviour sanitizers, and short fuzz
# runs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=${MERON_JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen

echo "Folder layering:"
python3 scripts/check_layers.py
echo "  every folder depends only on the tiers below it"

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMERON_WERROR=ON >/dev/null
cmake --build build-test -j "$jobs"
ctest --test-dir build-test --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMERON_WERROR=ON -DMERON_SANITIZE=ON -DMERON_UI=ON \
      -DMERON_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DMERON_FUZZ=ON -DMERON_UI=OFF -DMERON_BENCH=OFF -DMERON_TESTS=ON >/dev/null
cmake --build build-fuzz -j "$jobs"
ctest --test-dir build-fuzz --output-on-failure -L fuzz
