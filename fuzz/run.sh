#!/usr/bin/env bash
# Builds the argument fuzz target (byte arrays and whole argument objects) with
# clang and libFuzzer (with address and undefined-behaviour checks) and runs it
# for a bounded time.
# Usage: fuzz/run.sh [seconds]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build-fuzz
mkdir -p "$out/corpus"
cp fuzz/seeds/* "$out/corpus/"

clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Ihost \
  fuzz/byte_array_fuzz.cpp fuzz/reference_byte_array.cpp \
  host/commands/byte_array.cpp host/commands/wallpaper_args.cpp host/core/json_reader.cpp \
  host/core/json_text.cpp host/core/utf8.cpp \
  -o "$out/byte_array_fuzz"

"$out/byte_array_fuzz" -max_total_time="$seconds" -max_len=65536 -dict=fuzz/byte_array.dict \
  -artifact_prefix="$out/" -print_final_stats=1 "$out/corpus"
