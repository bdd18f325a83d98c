#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Windows, the window: the Qt for Windows (scripts/setup-windows-qt builds it when its cache
# does not hold it yet), kestrum.exe with everything it loads beside it and the window's
# widget tests (scripts/build-windows, tests/windows/widget_tests.cmake); the widget tests
# under wine, headless (the offscreen platform, wine's null graphics driver), in an English
# prefix and in a German one; then kestrum.exe on Xvfb, black-box, on SIM and on COM5 beside
# the Linux kestrum (tests/windows/window_black_box.py), and what its sweep takes of a core
# (bench/windows/sweep_cpu.sh). Everything runs below scripts/reap, which ends every wine
# process that is left. Wants the Linux build ($KESTRUM_BUILD_DIR, else build/): the tests
# made kestrum and kestrum-board there, and windows.sh the core's build-win/.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ "${1:-}" != --reaped ]; then
  exec "$root/scripts/reap" 3600 bash "$0" --reaped
fi
build="${KESTRUM_BUILD_DIR:-$root/build}"
window="$root/build-win-window"
started=$(date +%s)
say() { echo "-- $* ($(($(date +%s) - started)) s)"; }

source "$root/.ci/skip_without_windows_qt.sh"
wine=/usr/lib/wine/wine64
export PATH="/usr/lib/wine:$PATH" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
work=$(mktemp -d /tmp/kestrum-wine-window-XXXXXX)
display_pid=""
cleanup() {
  for prefix in "$work"/prefix-*; do
    [ -d "$prefix" ] && WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1
  done
  [ -n "$display_pid" ] && kill "$display_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A prefix of its own for each kind of run: made under the locale given, with the graphics
# driver given, COM5 mapped to a link in the work folder, and its server kept running.
make_prefix() {
  local name=$1 locale=$2 graphics=$3
  local prefix="$work/prefix-$name"
  (
    export WINEPREFIX="$prefix"
    LC_ALL=$locale timeout 120 "$wine" wineboot -i >/dev/null 2>&1
    timeout 60 "$wine" reg add 'HKLM\Software\Wine\Ports' /v COM5 /t REG_SZ \
      /d "$work/com5" /f >/dev/null 2>&1
    if [ "$graphics" = null ]; then
      timeout 60 "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /t REG_SZ /d null /f \
        >/dev/null 2>&1
    fi
    # The port mapping is read when the server starts: a fresh one, kept running.
    timeout 30 wineserver -k >/dev/null 2>&1 || true
    timeout 30 wineserver -w >/dev/null 2>&1 || true
    wineserver -p >/dev/null 2>&1
    # Wine's own processes start here, on no pipe of the tests (a test whose output pipe they
    # held would never end for CTest), and stay up.
    timeout 60 "$wine" cmd /c exit >/dev/null 2>&1
  )
  echo "$prefix"
}

"$root/scripts/build-windows" "$window" -DKESTRUM_TESTS=ON -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" \
  -DKESTRUM_WINE_GERMAN_PREFIX="$work/prefix-german" >/dev/null
cmake --build "$window" --parallel "$(nproc)"
say "kestrum.exe and the widget tests for Windows"

english=$(DISPLAY='' make_prefix english C.UTF-8 null)
DISPLAY='' make_prefix german de_DE.UTF-8 null >/dev/null
say "wine prefixes"
(cd "$window" && DISPLAY='' WINEPREFIX="$english" timeout 900 ctest --output-on-failure \
  -j "$(nproc)" --timeout 300)
say "the widget tests under wine"

# Xvfb picks a free display number and writes it to the descriptor given; the prefix boots
# with it, so that wine sees its screen's size.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
display_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"
desktop=$(make_prefix desktop C.UTF-8 x11)
WINEPREFIX="$desktop" KESTRUM_COM_LINK="$work/com5" timeout 600 \
  python3 "$root/tests/windows/window_black_box.py" "$build/src/app/kestrum" \
  "$window/src/app/kestrum.exe" "$work/screens"
say "kestrum.exe black-box on Xvfb"

timeout 300 "$root/bench/windows/sweep_cpu.sh" "$build" "$root/build-win" "$window"
say "what the sweep takes of a core under wine"
