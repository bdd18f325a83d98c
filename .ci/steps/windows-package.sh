#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows package: scripts/package-windows builds the window for Windows (the cross Qt
# from scripts/setup-windows-qt's cache, built first when the cache is cold) and makes the
# installer and the portable zip; tests/windows/package_test.sh installs, starts and
# uninstalls them under wine on a display of its own. Prints the sizes and each phase's time.
# Everything runs below scripts/reap, which ends every wine process that is left.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ "${1:-}" != --reaped ]; then
  exec "$root/scripts/reap" 3000 bash "$0" --reaped
fi
started=$(date +%s)
say() { echo "-- $* ($(($(date +%s) - started)) s)"; }

# The Qt for Windows is made from sources kept beside the checkout (scripts/setup-windows-qt
# says where it looks): without them, and with no Qt made before, this step cannot run here.
found=0
"$root/scripts/setup-windows-qt" --sources-found || found=$?
if [ "$found" -eq 3 ]; then
  echo "-- skipped: no Qt sources for Windows beside this checkout and none built before"
  exit 0
fi
[ "$found" -eq 0 ] || exit "$found"

packages=$("$root/scripts/package-windows" "$root/build-win-window")
setup=$(sed -n 1p <<<"$packages")
zip=$(sed -n 2p <<<"$packages")
say "package built"
for file in "$setup" "$zip"; do
  echo "   $(basename "$file"): $(stat -c %s "$file") bytes ($(du -h "$file" | cut -f1))"
done

version=$(sed -n 's/^project(Kestrum VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
timeout 900 "$root/tests/windows/package_test.sh" "$setup" "$zip" "$version"
say "installed, started and uninstalled under wine"
