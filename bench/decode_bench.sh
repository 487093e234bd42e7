#!/usr/bin/env bash
# Builds and runs the bridge-argument benchmarks (Google Benchmark) in
# build-bench/. Extra arguments go to the benchmark, e.g.
#   bench/decode_bench.sh --benchmark_repetitions=5
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-bench
cmake -S . -B "$out" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out" -j 2 --target kavio_platform_linux >/dev/null

# shellcheck disable=SC2046 # pkg-config prints several flags
g++ -std=c++20 -O2 -DNDEBUG -Ihost \
  bench/decode_bench.cpp \
  "$out/host/platform/linux/libkavio_platform_linux.a" "$out/host/commands/libkavio_commands.a" \
  "$out/host/core/libkavio_core.a" \
  $(pkg-config --cflags --libs gio-unix-2.0 gtk+-3.0) -lbenchmark -lpthread \
  -o "$out/decode_bench"
"$out/decode_bench" "$@"
