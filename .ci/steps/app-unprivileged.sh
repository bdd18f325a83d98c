#!/usr/bin/env bash
# The main window's download and terminal tests once more as an unprivileged user: root
# may reopen a port that is held exclusively, so only this run shows a port that is not
# released between two downloads.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
tests="${KESTRUM_BUILD_DIR:-$root/build}/tests/app/app_device_widget_test"
if [ "$(id -u)" -ne 0 ] || [ ! -x "$tests" ] || ! command -v setpriv >/dev/null; then
  echo "skipped: needs root, setpriv and a build with tests"
  exit 0
fi
cd /tmp
env QT_QPA_PLATFORM=offscreen TMPDIR=/tmp HOME=/tmp XDG_RUNTIME_DIR= \
  setpriv --reuid=65534 --regid=65534 --clear-groups "$tests" --gtest_brief=1
