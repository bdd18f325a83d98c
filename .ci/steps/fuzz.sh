#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds every fuzz target with clang and libFuzzer (the plain C++ layers only) and runs
# each for a bounded time, starting from its sample inputs where it has some.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build-fuzz"
seconds="${KESTRUM_FUZZ_SECONDS:-30}"
# target, folder of its sample inputs (or -), longest input
targets=(
  "fuzz_parse_number - 4096"
  "fuzz_program_file - 4096"
  "fuzz_data_file - 4096"
  "fuzz_samples_file - 65536"
  "fuzz_read_number - 512"
  "fuzz_board_protocol fuzz/board/corpus 8192"
)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" -DKESTRUM_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
names=()
for t in "${targets[@]}"; do names+=("${t%% *}"); done
cmake --build "$build" --target "${names[@]}" --parallel "$(nproc)"
# One target per core at a time, each for the full time.
fuzz_one() {
  local name samples max_len exe corpus log
  read -r name samples max_len <<<"$1"
  exe=$(find "$build/fuzz" -type f -name "$name" | head -n1)
  corpus="$build/corpus/$name"
  log="$build/$name.log"
  mkdir -p "$corpus"
  [ "$samples" = - ] || cp "$root/$samples"/* "$corpus"/
  if ! (cd "$build" && "$exe" -max_total_time="$seconds" -max_len="$max_len" \
      -rss_limit_mb=2048 "$corpus" >"$log" 2>&1); then
    cat "$log"
    echo "$name found a fault (reproducer in $build)" >&2
    return 1
  fi
  echo "-- $name, $seconds s: $(tail -n 1 "$log")"
}
# Each run leaves its verdict in a file, so none is lost however the waits interleave.
jobs_max=$(nproc)
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do
    wait -n || true
  done
  name=${t%% *}
  rm -f "$build/$name.passed"
  (fuzz_one "$t" && touch "$build/$name.passed") &
done
wait
for name in "${names[@]}"; do
  [ -e "$build/$name.passed" ] || exit 1
done
