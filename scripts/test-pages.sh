#!/usr/bin/env bash
# Page tests in headless Chromium (Debian's /usr/bin/chromium, driven by playwright-core).
set -euo pipefail
cd "$(dirname "$0")/.."
node --test --test-concurrency=1 tests/pages/
