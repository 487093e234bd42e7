#!/usr/bin/env bash
# Builds KAVIO and runs its tests: every layer, or only those named
# (lint unit js pages e2e windows package). Exits non-zero if any layer fails.
set -uo pipefail
cd "$(dirname "$0")/.."

all_layers=(lint unit js pages e2e windows package)
layers=("$@")
if [ ${#layers[@]} -eq 0 ]; then
  for layer in "${all_layers[@]}"; do [ -f "scripts/test-$layer.sh" ] && layers+=("$layer"); done
fi

bash scripts/deps.sh || exit 1
mkdir -p artifacts

failed=()
for layer in "${layers[@]}"; do
  script="scripts/test-$layer.sh"
  if [ ! -f "$script" ]; then echo "unknown test layer: $layer"; exit 2; fi
  echo "=== $layer"
  start=$SECONDS
  if bash "$script"; then
    echo "=== $layer: passed ($((SECONDS - start)) s)"
  else
    echo "=== $layer: FAILED ($((SECONDS - start)) s)"
    failed+=("$layer")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "failed layers: ${failed[*]}"
  exit 1
fi
echo "all layers passed: ${layers[*]}"
