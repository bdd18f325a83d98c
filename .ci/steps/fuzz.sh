#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds every fuzz target with clang and libFuzzer, with the libraries it reaches compiled
# with the fuzzer's coverage and the address and undefined-behaviour checks (the plain C++
# layers only), and runs each for a bounded time from its starting inputs (fuzz/corpus/<target>).
# An input that runs longer than the timeout is reported as a hang and fails the step.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build-fuzz"
seconds="${KESTRUM_FUZZ_SECONDS:-30}"
timeout="${KESTRUM_FUZZ_TIMEOUT:-10}"
# target, longest input, further starting inputs besides fuzz/corpus/<target> (a pattern in the sources)
targets=(
  "fuzz_parse_number 4096"
  "fuzz_program_file 4096 examples/*.pbas"
  "fuzz_data_file 4096"
  "fuzz_samples_file 65536"
  "fuzz_read_number 512"
  "fuzz_board_protocol 8192"
)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" -DKESTRUM_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
names=()
for t in "${targets[@]}"; do names+=("${t%% *}"); done
cmake --build "$build" --target "${names[@]}" --parallel "$(nproc)"
# One target per core at a time, each for the full time.
fuzz_one() {
  local name max_len extra exe corpus log inputs
  read -r name max_len extra <<<"$1"
  exe=$(find "$build/fuzz" -type f -name "$name" | head -n1)
  corpus="$build/corpus/$name"
  log="$build/$name.log"
  rm -rf "$corpus"
  mkdir -p "$corpus"
  shopt -s nullglob
  inputs=("$root/fuzz/corpus/$name"/*)
  [ -z "$extra" ] || inputs+=($root/$extra)
  shopt -u nullglob
  [ ${#inputs[@]} -gt 0 ] || { echo "$name has no starting inputs in fuzz/corpus/$name" >&2; return 1; }
  cp "${inputs[@]}" "$corpus"/
  if ! (cd "$build" && "$exe" -max_total_time="$seconds" -timeout="$timeout" -max_len="$max_len" \
      -rss_limit_mb=2048 "$corpus" >"$log" 2>&1); then
    cat "$log"
    echo "$name found a fault (reproducer in $build)" >&2
    return 1
  fi
  echo "-- $name, $seconds s from ${#inputs[@]} starting inputs: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1)"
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
