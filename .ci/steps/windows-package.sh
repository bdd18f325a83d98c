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

source "$root/.ci/skip_without_windows_qt.sh"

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
