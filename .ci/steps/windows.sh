#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Windows: kestrum-cli.exe and the core's tests cross-built with mingw-w64 and run under
# wine, headless, in a wine prefix of their own. Wine's COM5 is a symbolic link that each
# test points at the pseudo-terminal of its board: the Win32 back end's test at the Linux
# kestrum-board, and kestrum-cli.exe's test, beside the Linux kestrum-cli, at a board peer
# each. Then the exchange bench under wine against a plain Win32 loop on the same port.
# Everything runs below scripts/reap, which ends every wine process that is left.
# Wants the Linux build ($KESTRUM_BUILD_DIR, else build/) that the tests made before.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ "${1:-}" != --reaped ]; then
  exec "$root/scripts/reap" 900 bash "$0" --reaped
fi
build="${KESTRUM_BUILD_DIR:-$root/build}"
cross="$root/build-win"
started=$(date +%s)
say() { echo "-- $* ($(($(date +%s) - started)) s)"; }

"$root/scripts/setup-windows"
wine=/usr/lib/wine/wine64
export PATH="/usr/lib/wine:$PATH"
say "toolchain"

cmake -S "$root" -B "$cross" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" -DKESTRUM_NATIVE_BUILD="$build" >/dev/null
cmake --build "$cross" --parallel "$(nproc)"
say "cross build"

WINEPREFIX=$(mktemp -d /tmp/kestrum-wine-XXXXXX)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export KESTRUM_COM_PORT=COM5 KESTRUM_COM_LINK="$WINEPREFIX/com5"
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
timeout 120 "$wine" wineboot -i >/dev/null 2>&1
timeout 60 "$wine" reg add 'HKLM\Software\Wine\Ports' /v COM5 /t REG_SZ /d "$KESTRUM_COM_LINK" /f \
  >/dev/null 2>&1
# The port mapping is read when the server starts: a fresh one, kept running for the tests.
timeout 30 wineserver -k >/dev/null 2>&1 || true
timeout 30 wineserver -w >/dev/null 2>&1 || true
# Wine's own processes start here, on no pipe of the tests, and stay up: each test program
# then starts in about a tenth of a second.
wineserver -p >/dev/null 2>&1
timeout 60 "$wine" "$cross/tests/windows/editor_tests.exe" --gtest_list_tests >/dev/null 2>&1
say "wine prefix"

(cd "$cross" && timeout 600 ctest --output-on-failure --timeout 300)
say "the core's tests under wine"

cmake -S "$root" -B "$build" -DKESTRUM_WINDOWS_CLI="$cross/src/cli/kestrum-cli.exe" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target cli_windows_test
timeout 300 "$build/tests/cli/cli_windows_test" --gtest_brief=1
say "kestrum-cli.exe beside kestrum-cli"

timeout 300 "$root/tests/windows/with_board_on_com.sh" "$build/src/board/kestrum-board" \
  "$wine" "$cross/bench/windows/windows_exchange_bench.exe"
say "exchange bench under wine"
