#!/usr/bin/env bash
# Builds KAVIO alone (none of the tests, so only what building and running it
# need is installed) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh run
cmake -S . -B build -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVIO_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)" --target kavio
exec build/bin/kavio
