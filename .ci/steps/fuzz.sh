#!/usr/bin/env bash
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
  "fuzz_read_number - 512"
  "fuzz_board_protocol fuzz/board/corpus 8192"
)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKESTRUM_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
names=()
for t in "${targets[@]}"; do names+=("${t%% *}"); done
cmake --build "$build" --target "${names[@]}" --parallel "$(nproc)"
for t in "${targets[@]}"; do
  read -r name samples max_len <<<"$t"
  exe=$(find "$build/fuzz" -type f -name "$name" | head -n1)
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  [ "$samples" = - ] || cp "$root/$samples"/* "$corpus"/
  log="$build/$name.log"
  echo "-- $name, $seconds s"
  if ! (cd "$build" && "$exe" -max_total_time="$seconds" -max_len="$max_len" \
      -rss_limit_mb=2048 "$corpus" >"$log" 2>&1); then
    cat "$log"
    echo "$name found a fault (reproducer in $build)" >&2
    exit 1
  fi
  tail -n 1 "$log"
done
