#!/usr/bin/env bash
# Configures the Windows build in build-windows/: mingw-w64, the web-view SDK
# restored with dotnet and Brotli's decoder fetched as Debian source (see
# cmake/). The Windows test layer builds it; the lint reads its compile commands.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-windows -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo --no-warn-unused-cli
