#!/usr/bin/env bash
# Device control's pseudo-terminal tests once more as an unprivileged user: the downloads
# reopen the same port again and again, and only without root does a port that is not
# released before the next open fail.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dir="${KESTRUM_BUILD_DIR:-$root/build}/tests/device"
if [ "$(id -u)" -ne 0 ] || [ ! -d "$dir" ] || ! command -v setpriv >/dev/null; then
  echo "skipped: needs root, setpriv and a build with tests"
  exit 0
fi
cd /tmp
for name in device_download_test device_output_terminal_test device_protocol_test; do
  echo "-- $name"
  env TMPDIR=/tmp HOME=/tmp setpriv --reuid=65534 --regid=65534 --clear-groups \
    "$dir/$name" --gtest_brief=1
done
