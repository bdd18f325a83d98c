#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows package as a user gets it, under wine in a prefix of the test's own, on an Xvfb
# display of its own (the program's real Windows window, closed as Windows closes it):
# - the installer run silently (/S) installs for the user: exactly the zip's program folder
#   and uninstall.exe in %LOCALAPPDATA%\Programs\Kestrum, the Start-menu entry Kestrum.lnk
#   starting kestrum.exe --user-settings with its icon, the "Apps & features" entry under
#   HKCU and .pbas opened with Kestrum; the installed kestrum.exe answers --version, and
#   started as the entry starts it shows its window, on the virtual board, and closed writes
#   its settings to %APPDATA%\Kestrum;
# - the silent uninstaller removes every file, the entry and the registry keys again;
# - /AllUsers installs into Program Files with its keys under HKLM, and uninstalls so too;
# - the portable zip unpacked runs from its folder and keeps its settings there: nothing is
#   written into the user's folders or registry.
# Usage: package_test.sh SETUP.exe PORTABLE.zip VERSION
set -euo pipefail
setup=$(realpath "$1")
zip=$(realpath "$2")
version=$3
dir=$(mktemp -d /tmp/kestrum-windows-package-XXXXXX)
wine=/usr/lib/wine/wine64
export PATH="/usr/lib/wine:$PATH"
export WINEPREFIX="$dir/prefix" WINEDEBUG=-all HOME="$dir/home"
# No Linux menu entries or file types from wine's shortcut and association mirror.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export XDG_CONFIG_HOME="$dir/home/.config" XDG_DATA_HOME="$dir/home/.local/share"
mkdir -p "$HOME"
xvfb=""
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
fatal() {
  echo "FAIL: $*" >&2
  exit 1
}

# A display of the test's own, on a number the X server picks free.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$dir/display" ] && break
  sleep 0.1
done
[ -s "$dir/display" ] || fatal "Xvfb did not start: $(cat "$dir/xvfb.log")"
export DISPLAY=":$(cat "$dir/display")"

win() { timeout 120 "$wine" "$@"; }
timeout 180 "$wine" wineboot -i >/dev/null 2>&1 || fatal "wineboot failed"
# The window on the Windows platform, with the lost-display box of a missing plugin never
# waiting for a click (wine drops QT_ variables from the Linux environment).
win reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d windows /f >/dev/null 2>&1
wineserver -w
drive="$WINEPREFIX/drive_c"
user_dir=$(cd "$drive/users" && find . -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
user_dir="$drive/users/${user_dir#./}"
appdata="$user_dir/AppData/Roaming"
programs="$user_dir/AppData/Local/Programs/Kestrum"
start_menu="$appdata/Microsoft/Windows/Start Menu/Programs"
all_programs="$drive/Program Files/Kestrum"
all_start_menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs"
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrum'

# The program folder as the zip holds it, without the portable settings file.
unzip -q "$zip" -d "$dir/portable"
folder="$dir/portable/Kestrum-$version"
[ -d "$folder" ] || fatal "the zip holds no folder Kestrum-$version"
(cd "$folder" && find . -type f | sed 's|^\./||' | grep -vx Kestrum.ini | LC_ALL=C sort) >"$dir/program-files"
grep -qx kestrum.exe "$dir/program-files" || fatal "the zip holds no kestrum.exe"
[ "$(tr -d '\r' <"$folder/Kestrum.ini")" = "$(printf 'SIM:\nPico')" ] ||
  fail "the zip's Kestrum.ini is not the virtual board's"
# The examples as shipped, our licence and Qt's with its notice.
source=$(cd "$(dirname "$0")/../.." && pwd)
diff -r "$source/examples" "$folder/examples" >/dev/null || fail "the examples are not the source's"
cmp -s "$source/LICENSE" "$folder/licenses/GPL-3.0.txt" || fail "licenses/GPL-3.0.txt is not LICENSE"
grep -q "GNU LESSER GENERAL PUBLIC LICENSE" "$folder/licenses/qt/qtbase/LGPL-3.0-only.txt" ||
  fail "no LGPL-3.0 text of Qt's"
grep -q "Qt6Core.dll" "$folder/licenses/README.txt" || fail "the licence notice does not name Qt's DLLs"

# A registry value as reg.exe prints it, or nothing.
reg_value() {  # key, value name ("" for the default)
  local option=(/v "$2")
  [ -n "$2" ] || option=(/ve)
  win reg query "$1" "${option[@]}" 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *[^ ].*REG_[A-Z_]* *//p' | head -n 1
}
reg_has() { win reg query "$1" >/dev/null 2>&1; }

# The .lnk's target, arguments, working folder and icon (the shell link format's string data).
read_link() { /usr/bin/python3 "$(dirname "$0")/read_shell_link.py" "$1"; }

# Runs the program as a user starts it, lets its window show for a few seconds and closes it
# as Windows does (WM_CLOSE to its window); its exit code in $code.
start_and_close() {  # working folder, program, arguments...
  local folder=$1
  shift
  (cd "$folder" && "$wine" "$@" >"$dir/start.log" 2>&1) &
  local pid=$!
  sleep 3
  kill -0 "$pid" 2>/dev/null || { wait "$pid" || true; cat "$dir/start.log" >&2; fatal "$* ended on its own"; }
  # Closing may take the burst's second; taskkill without /F asks the window to close.
  for _ in $(seq 10); do
    win taskkill /im kestrum.exe >/dev/null 2>&1 || true
    for _ in $(seq 20); do
      kill -0 "$pid" 2>/dev/null || break 2
      sleep 0.5
    done
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    fatal "$* did not close when asked"
  fi
  code=0
  wait "$pid" || code=$?
}

check_installed() {  # mode, folder, start menu, registry root
  local mode=$1 installed=$2 menu=$3 root=$4
  (cd "$installed" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) >"$dir/installed-files"
  diff -u <(sort -u "$dir/program-files" <(echo uninstall.exe) | LC_ALL=C sort) "$dir/installed-files" ||
    fail "$mode: the installed files are not the zip's program folder and uninstall.exe"
  cmp -s "$folder/kestrum.exe" "$installed/kestrum.exe" || fail "$mode: kestrum.exe is not the zip's"

  local printed
  printed=$(win "$installed/kestrum.exe" --version 2>/dev/null | tr -d '\r\0') || true
  [ "$printed" = "kestrum $version" ] || fail "$mode: kestrum.exe --version printed '$printed'"

  [ -f "$menu/Kestrum.lnk" ] || fatal "$mode: no Start-menu entry $menu/Kestrum.lnk"
  local link windows_folder
  link=$(read_link "$menu/Kestrum.lnk")
  windows_folder=$(win winepath -w "$installed" 2>/dev/null | tr -d '\r')
  grep -Fqx "target=$windows_folder\\kestrum.exe" <<<"$link" || fail "$mode: the entry's target: $link"
  grep -Fqx "arguments=--user-settings" <<<"$link" || fail "$mode: the entry's arguments: $link"
  grep -Fqx "icon=$windows_folder\\kestrum.exe" <<<"$link" || fail "$mode: the entry's icon: $link"
  echo "   $mode: $printed; Kestrum.lnk: $(tr '\n' ' ' <<<"$link")"

  [ "$(reg_value "$root\\$key" DisplayName)" = Kestrum ] || fail "$mode: no uninstall entry under $root"
  [ "$(reg_value "$root\\$key" DisplayVersion)" = "$version" ] || fail "$mode: DisplayVersion"
  [ "$(reg_value "$root\\$key" QuietUninstallString)" = "\"$windows_folder\\uninstall.exe\" /S" ] ||
    fail "$mode: QuietUninstallString is '$(reg_value "$root\\$key" QuietUninstallString)'"
  [ "$(reg_value "$root\\Software\\Classes\\.pbas" "")" = Kestrum.Program ] ||
    fail "$mode: .pbas is not Kestrum's"
  [ "$(reg_value "$root\\Software\\Classes\\Kestrum.Program\\shell\\open\\command" "")" = \
    "\"$windows_folder\\kestrum.exe\" --user-settings \"%1\"" ] || fail "$mode: the open command"
}

uninstall_and_check() {  # mode, folder, start menu, registry root
  local mode=$1 installed=$2 menu=$3 root=$4
  win "$installed/uninstall.exe" /S >/dev/null 2>&1 || fail "$mode: the uninstaller failed"
  # The uninstaller goes on from a copy of itself in the temporary folder.
  for _ in $(seq 60); do
    [ -e "$installed" ] || break
    sleep 0.5
  done
  wineserver -w
  [ ! -e "$installed" ] || fail "$mode: left after uninstalling: $(cd "$installed" && find . | head)"
  [ ! -e "$menu/Kestrum.lnk" ] || fail "$mode: the Start-menu entry is left"
  for k in "$root\\$key" "$root\\Software\\Classes\\.pbas" "$root\\Software\\Classes\\Kestrum.Program"; do
    ! reg_has "$k" || fail "$mode: $k is left"
  done
}

# For the user, silently: no administrator rights asked, nothing for all users.
win "$setup" /S >/dev/null 2>&1 || fatal "the installer /S failed with $?"
check_installed "for the user" "$programs" "$start_menu" HKCU
[ ! -e "$all_programs" ] && ! reg_has "HKLM\\$key" || fail "for the user: something went to all users"
echo "-- installed for the user: $(du -sh "$programs" | cut -f1)"

# Started as the Start-menu entry starts it: the first start on the virtual board, its
# settings in %APPDATA%\Kestrum.
start_and_close "$programs" "$programs/kestrum.exe" --user-settings
[ "$code" -eq 0 ] || fail "kestrum.exe --user-settings exited with $code"
[ "$(tr -d '\r' <"$appdata/Kestrum/Kestrum.ini" 2>/dev/null)" = "$(printf 'SIM:\nPico')" ] ||
  fail "kestrum.exe --user-settings wrote no Kestrum.ini with SIM: and Pico into %APPDATA%\\Kestrum"
[ ! -e "$programs/Kestrum.ini" ] || fail "kestrum.exe --user-settings wrote into its program folder"
echo "-- the installed kestrum.exe showed its window and closed"

uninstall_and_check "for the user" "$programs" "$start_menu" HKCU
[ -e "$appdata/Kestrum/Kestrum.ini" ] || fail "the uninstaller removed the user's settings"
echo "-- uninstalled for the user"

# For all users (wine's user has the rights).
win "$setup" /S /AllUsers >/dev/null 2>&1 || fatal "the installer /S /AllUsers failed"
check_installed "for all users" "$all_programs" "$all_start_menu" HKLM
[ ! -e "$programs" ] && ! reg_has "HKCU\\$key" || fail "for all users: something went to the user's"
uninstall_and_check "for all users" "$all_programs" "$all_start_menu" HKLM
echo "-- installed and uninstalled for all users"

# The portable folder: what it writes stays in it. Everything else of the prefix (files and
# the user's registry keys) is as before, but for wine's own bookkeeping.
rm -rf "$appdata/Kestrum"
snapshot() {
  (cd "$drive" && find . -path ./windows -prune -o -print | LC_ALL=C sort)
  win reg export HKCU "$dir/hkcu.reg" /y >/dev/null 2>&1
  iconv -f UTF-16 -t UTF-8 "$dir/hkcu.reg" | tr -d '\r' | grep '^\[' | grep -v -i '^\[HKEY_CURRENT_USER\\Software\\Wine' | LC_ALL=C sort
}
wineserver -w
snapshot >"$dir/before"
portable_folder=$(win winepath -w "$folder" 2>/dev/null | tr -d '\r')
# Another board than the shipped one, and an old date: the file read at start is written
# again at closing.
printf 'SIM:\r\nNano\r\n' >"$folder/Kestrum.ini"
touch -d 2001-01-01 "$folder/Kestrum.ini"
start_and_close "$folder" "$folder/kestrum.exe"
[ "$code" -eq 0 ] || fail "the portable kestrum.exe exited with $code"
[ "$(tr -d '\r' <"$folder/Kestrum.ini")" = "$(printf 'SIM:\nNano')" ] &&
  [ "$folder/Kestrum.ini" -nt "$dir/before" ] ||
  fail "the portable kestrum.exe did not keep its settings in its folder"
wineserver -w
snapshot >"$dir/after"
diff -u "$dir/before" "$dir/after" || fail "the portable kestrum.exe wrote outside $portable_folder"
echo "-- the portable kestrum.exe ran from its folder and wrote only there" \
  "($(grep -c '^\./' "$dir/after") paths of drive C: and $(grep -c '^\[' "$dir/after") registry keys of the user compared)"

[ "$failures" -eq 0 ] || exit 1
echo "-- the Windows package installs, starts, uninstalls and runs portable"
