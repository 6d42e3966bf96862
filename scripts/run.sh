#!/usr/bin/env bash
# Builds MERON and starts it. With no argument it runs on the demo database in build-run/demo,
# making it first when it is missing; `scripts/run.sh --data DIR` runs on your own database.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMERON_TESTS=OFF -DMERON_BENCH=OFF >/dev/null
cmake --build build-run --target meron
if [ $# -eq 0 ]; then
  if [ ! -d build-run/demo/DANE ]; then
    build-run/meron db demo build-run/demo
  fi
  exec build-run/meron --data build-run/demo
fi
exec build-run/meron "$@"
