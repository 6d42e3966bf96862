#!/usr/bin/env bash
# Builds MERON in release mode and runs every benchmark (Google Benchmark). Arguments are passed
# to the benchmark program, e.g. scripts/bench.sh --benchmark_filter=Indicator
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMERON_TESTS=OFF -DMERON_UI=OFF >/dev/null
cmake --build build-bench --target meron_bench
exec build-bench/bench/meron_bench "$@"
