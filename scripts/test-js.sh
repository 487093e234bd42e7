#!/usr/bin/env bash
# Engine and catalogue tests in Node (no browser).
set -euo pipefail
cd "$(dirname "$0")/.."
node --test tests/js/
