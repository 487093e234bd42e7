#!/usr/bin/env bash
# Builds KAVIO and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
exec build/host/linux/kavio
