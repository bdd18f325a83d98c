#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# kestrum, kestrum-board, kestrum-ports and kestrum-cli answer --help and --version and refuse what they
# do not know, all without a display: no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM, so a
# program that built its Qt application first would fail here.
# Usage: program_options_test.sh VERSION KESTRUM KESTRUM_BOARD KESTRUM_PORTS
set -uo pipefail
version=$1
shift
failures=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Runs a program with its arguments; sets code, out and err.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$@" >"$dir/out" 2>"$dir/err"
  code=$?
  out=$(cat "$dir/out")
  err=$(cat "$dir/err")
}

expect_version() {  # program path
  run "$2" --version
  [ "$code" -eq 0 ] || fail "$1 --version: exit code $code ($err)"
  [ "$out" = "$1 $version" ] || fail "$1 --version printed '$out'"
  [ -z "$err" ] || fail "$1 --version wrote to stderr: $err"
}

expect_help() {  # program path, then arguments
  local name=$1 path=$2
  shift 2
  run "$path" "$@"
  [ "$code" -eq 0 ] || fail "$name $*: exit code $code ($err)"
  # kestrum-cli names its command where the others have their options.
  local usage="Usage: $name [options]"
  [ "$name" != kestrum ] || usage="Usage: $name [options] [PROGRAM.pbas]"
  [ "$name" != kestrum-cli ] || usage="Usage: $name [--port PORT] [--board BOARD] COMMAND [ARGUMENTS]"
  [ "$(head -n 1 <<<"$out")" = "$usage" ] || fail "$name $*: first line of '$out'"
  for option in --help --version; do
    grep -q -e "^  $option " <<<"$out" || fail "$name $* does not describe $option"
  done
  [ -z "$err" ] || fail "$name $* wrote to stderr: $err"
}

# An argument that is not understood: exit code 2, nothing on stdout, and one line on stderr
# that names the argument and points to --help.
expect_refused() {  # program path, wrong argument, then arguments
  local name=$1 path=$2 wrong=$3
  shift 3
  run "$path" "$@"
  [ "$code" -eq 2 ] || fail "$name $*: exit code $code, expected 2"
  [ -z "$out" ] || fail "$name $* wrote to stdout: $out"
  [ "$(wc -l <"$dir/err")" -eq 1 ] || fail "$name $*: not one line on stderr: '$err'"
  [[ "$err" == "$name: "*"$wrong"*"$name --help"* ]] || fail "$name $*: hint '$err'"
}

names=(kestrum kestrum-board kestrum-ports kestrum-cli)
paths=("$@")
for i in 0 1 2 3; do
  name=${names[$i]}
  path=${paths[$i]}
  expect_version "$name" "$path"
  expect_help "$name" "$path" --help
  expect_help "$name" "$path" -h
  expect_refused "$name" "$path" --frobnicate --frobnicate
  expect_refused "$name" "$path" --frobnicate --version --frobnicate
  expect_refused "$name" "$path" stray stray
done

kestrum=${paths[0]}
kestrum_board=${paths[1]}
# The application's own option, and its description.
expect_help kestrum "$kestrum" --user-settings --help
grep -q -e "--user-settings" <<<"$out" || fail "kestrum --help does not describe --user-settings"
expect_refused kestrum "$kestrum" --user-setting --user-setting
# One program file is taken (its name ends in .pbas, in any case); another argument is not.
for first in counter.pbas "My Programs/COUNTER.PBAS"; do
  run "$kestrum" "$first" --version
  [ "$code" -eq 0 ] && [ "$out" = "kestrum $version" ] || fail "kestrum '$first' --version: $code '$out' ($err)"
done
expect_refused kestrum "$kestrum" second.pbas first.pbas second.pbas
expect_refused kestrum "$kestrum" data.dat data.dat
expect_refused kestrum "$kestrum" .pbas .pbas
# The board's options keep their descriptions, and a bad value is refused the same way.
run "$kestrum_board" --help
for option in --eeprom --link --panel --silent --garbage --pattern --hangup-after --latency \
  --replug-every; do
  grep -q -e "^  $option " <<<"$out" || fail "kestrum-board --help does not describe $option"
done
expect_refused kestrum-board "$kestrum_board" lots --garbage lots
expect_refused kestrum-board "$kestrum_board" "--replug-every: 0" --replug-every 0

[ "$failures" -eq 0 ] || exit 1
echo "all options answered as expected"
