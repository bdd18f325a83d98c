#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The read path's two benches as their figures are taken: built with CI's flags, each pinned
# to the given cores, five runs each with the median last. The serial exchange against the
# raw termios loop (goal 0.9), then the "AD0" sweep at interval 0 against it (goal 0.85).
# Usage: bench/read_path.sh [build folder (build-bench)] [cores for taskset (all)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-"$root/build-bench"}
cores=${2:-0-$(($(nproc) - 1))}
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" >/dev/null
cmake --build "$dir" --target serial_exchange_bench lab_plot_bench >/dev/null
echo "== serial exchange, cores $cores"
taskset -c "$cores" "$dir/bench/serial/serial_exchange_bench"
echo "== \"AD0\" sweep at interval 0, cores $cores"
taskset -c "$cores" "$dir/bench/lab/lab_plot_bench"
