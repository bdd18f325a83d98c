#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The tests that open ports and write files, once more as an unprivileged user. Root
# passes through a terminal's exclusive flag and through permission bits, so only this run
# shows a port that is not released before the next open, or a save that ignores a
# read-only folder. Each binary runs from a private copy that the user can reach.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="${KESTRUM_BUILD_DIR:-$root/build}"
binaries=(
  tests/serial/serial_pty_test
  tests/device/device_protocol_test
  tests/device/device_download_test
  tests/device/device_output_terminal_test
  tests/board/board_line_tests
  tests/app/app_device_widget_test
  tests/files/files_tests
  tests/cli/cli_hostile_board_test
  tests/cli/cli_virtual_board_line_test
  tests/e2e/e2e_recording_test
)
if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null; then
  echo "skipped: needs root (to become another user) and setpriv"
  exit 0
fi
# The build holds the application (.ci/run); the test programs are built here.
targets=(kestrum-cli)
for binary in "${binaries[@]}"; do targets+=("$(basename "$binary")"); done
cmake --build "$build" --target "${targets[@]}" --parallel "$(nproc)"
dir=$(mktemp -d /tmp/kestrum-unprivileged-XXXXXX)
trap 'rm -rf "$dir"' EXIT
chmod 755 "$dir"
# The command line's tests run the copy of kestrum-cli beside them.
install -m 755 "$build/src/cli/kestrum-cli" "$dir/kestrum-cli"
for binary in "${binaries[@]}"; do
  name=$(basename "$binary")
  install -m 755 "$build/$binary" "$dir/$name"
  echo "-- $name"
  # The example programs live in the source tree, which this user may not reach.
  (cd "$dir" && env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=offscreen TMPDIR=/tmp HOME=/tmp \
    KESTRUM_CLI="$dir/kestrum-cli" \
    setpriv --reuid=65534 --regid=65534 --clear-groups "$dir/$name" --gtest_brief=1 \
    --gtest_filter='-ExamplePrograms.*:CliOnTheVirtualBoard.*')
done
