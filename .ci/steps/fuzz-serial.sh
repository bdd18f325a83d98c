#!/usr/bin/env bash
# Fuzzes ReadNumber for 30 seconds with random byte streams from a pretend board, in a
# clang build of the plain C++ layers.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build-fuzz-serial"
target=fuzz_read_number
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKESTRUM_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target "$target" -j2
exe="$build/fuzz/serial/$target"
corpus="$build/corpus/$target"
mkdir -p "$corpus"
log="$build/$target.log"
if ! (cd "$build" && "$exe" -max_total_time=30 -max_len=512 "$corpus" >"$log" 2>&1); then
  cat "$log"
  echo "$target found a fault (reproducer in $build)" >&2
  exit 1
fi
tail -n 2 "$log"
