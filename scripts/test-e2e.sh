#!/usr/bin/env bash
# The real host under Xvfb: its window, embedded pages, bridge and commands.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
bash scripts/with-display.sh ctest --test-dir build -L e2e --output-on-failure
