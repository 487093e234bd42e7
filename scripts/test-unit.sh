#!/usr/bin/env bash
# C++ unit tests of the portable core and the Linux platform layer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
ctest --test-dir build -L unit --output-on-failure -j "$(nproc)"
