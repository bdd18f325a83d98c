#!/usr/bin/env bash
# Fuzzes the number notation, the program-file reader with label resolution, and the
# data-file reader, 30 seconds each, in a clang build of the plain C++ layers. The file
# tests run once more as an unprivileged user, where permission bits apply.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build-fuzz-editor-files"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKESTRUM_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target fuzz_parse_number fuzz_program_file fuzz_data_file -j2
for target in fuzz_parse_number fuzz_program_file fuzz_data_file; do
  exe=$(find "$build/fuzz" -type f -name "$target" | head -n1)
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  echo "-- $target"
  log="$build/$target.log"
  if ! (cd "$build" && "$exe" -max_total_time=30 -max_len=4096 "$corpus" >"$log" 2>&1); then
    cat "$log"
    echo "$target found a fault (reproducer in $build)" >&2
    exit 1
  fi
  tail -n 2 "$log"
done

tests="${KESTRUM_BUILD_DIR:-$root/build}/tests/files/files_tests"
if [ "$(id -u)" -eq 0 ] && [ -x "$tests" ] && command -v setpriv >/dev/null; then
  echo "-- files_tests as an unprivileged user"
  (cd /tmp && TMPDIR=/tmp setpriv --reuid=65534 --regid=65534 --clear-groups "$tests" --gtest_brief=1)
fi
