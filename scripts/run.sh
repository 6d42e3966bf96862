#!/usr/bin/env bash
# Builds MERON and starts it. With no argument it runs on the demo database in build/demo,
# making it first when it is missing; `scripts/run.sh --data DIR` runs on your own database.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMERON_TESTS=OFF -DMERON_BENCH=OFF >/dev/null
cmake --build build --target meron
if [ $# -eq 0 ]; then
  if [ ! -d build/demo/DANE ]; then
    build/meron db demo build/demo
  fi
  exec build/meron --data build/demo
fi
exec build/meron "$@"
