#!/usr/bin/env bash
# Builds the virtual board's fuzz target with clang and libFuzzer in its own folder and runs
# it for 30 seconds from the seed inputs in fuzz/board/corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dir="$root/build-fuzz-board"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRUM_FUZZ=ON \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$dir" --target fuzz_board_protocol --parallel 2
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp "$root"/fuzz/board/corpus/* "$corpus"/
cd "$dir"
./fuzz/board/fuzz_board_protocol -max_total_time=30 -max_len=8192 -rss_limit_mb=2048 \
    -print_final_stats=1 "$corpus"
