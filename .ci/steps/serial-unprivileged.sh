#!/usr/bin/env bash
# Runs the pseudo-terminal tests once more as an unprivileged user: root passes through a
# terminal's exclusive flag, which hides mistakes in opening and releasing the port.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
binary="${KESTRUM_BUILD_DIR:-$root/build}/tests/serial/serial_pty_test"
if [ ! -x "$binary" ]; then
  echo "$binary is missing: build the tests first (scripts/test)" >&2
  exit 1
fi
if [ "$(id -u)" -ne 0 ]; then
  "$binary" --gtest_brief=1
  exit 0
fi
# The unprivileged user must be able to reach the binary: a private copy under /tmp.
dir=$(mktemp -d /tmp/kestrum-serial-XXXXXX)
trap 'rm -rf "$dir"' EXIT
chmod 755 "$dir"
install -m 755 "$binary" "$dir/serial_pty_test"
(cd "$dir" && TMPDIR=/tmp setpriv --reuid=65534 --regid=65534 --clear-groups \
  "$dir/serial_pty_test" --gtest_brief=1)
