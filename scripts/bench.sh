#!/usr/bin/env bash
# Builds MERON in release mode and runs every benchmark (Google Benchmark): the core program,
# then the program with its windows drawn off the screen. Arguments are passed to both, e.g.
# scripts/bench.sh --benchmark_filter=Indicator or scripts/bench.sh --market=400x9000; each
# program runs to its end whatever the other reported.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh || exit 1
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMERON_TESTS=OFF -DMERON_UI=ON >/dev/null || exit 1
cmake --build build-bench --target meron_bench meron_ui_bench || exit 1
status=0
build-bench/bench/meron_bench "$@" || status=$?
QT_QPA_PLATFORM=offscreen build-bench/bench/meron_ui_bench "$@" || status=$?
exit $status
