#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Inside the fresh root of .ci/fresh_root.sh, as root, in the clone at /root/kestrum: the
# README's first command, scripts/run, in a new folder (it installs what the application
# needs, builds it and starts it; here it is asked for its version, then started on Qt's
# offscreen platform for a few seconds), none of the tests' packages installed by it; then
# the README's test command, scripts/test.
set -euo pipefail
repo=/root/kestrum
started=$(date +%s)
say() { echo "-- $* ($(($(date +%s) - started)) s)"; }
installed() {
  dpkg-query -W -f='${db:Status-Abbrev} ${Installed-Size}\n' | awk '$1 == "ii" { n++; kb += $2 }
    END { printf "%d packages, %d MB", n, kb / 1024 }'
}
say "fresh root: $(installed)"

first="/root/first-start"
mkdir -p "$first"
(cd "$first" && "$repo/scripts/run" --version) | tee "$first/run.log"
version=$(tail -n 1 "$first/run.log")
say "scripts/run: built, 'kestrum --version' printed '$version'; $(installed)"
[ "$version" = "kestrum $(sed -n 's/^project(Kestrum VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")" ] ||
  { echo "scripts/run did not start the application" >&2; exit 1; }
unwanted=()
while read -r package; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' &&
    unwanted+=("$package")
done < <("$repo/scripts/setup" --list tests)
[ ${#unwanted[@]} -eq 0 ] || { echo "scripts/run installed the tests' ${unwanted[*]}" >&2; exit 1; }
status=0
(cd "$first" && QT_QPA_PLATFORM=offscreen timeout 5 "$repo/build/src/app/kestrum" >"$first/kestrum.log" 2>&1) ||
  status=$?
[ "$status" -eq 124 ] || { cat "$first/kestrum.log" >&2; echo "kestrum ended with $status" >&2; exit 1; }
say "kestrum ran until it was stopped after 5 s"

cd "$repo"
scripts/test
say "scripts/test passed; $(installed)"
