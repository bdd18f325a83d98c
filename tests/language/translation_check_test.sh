#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The translation checker fails on a .ts file that lags behind its sources, and names each
# text: one new in the sources, one unfinished, one whose translation drops a %2, one gone
# from the sources; the finished one it leaves out, and the .ts file stays as it was.
# Usage: translation_check_test.sh <checker> <lupdate> <fixture folder>
set -uo pipefail
checker=$1 lupdate=$2 fixture=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$fixture/sample_de.ts" "$work/sample_de.ts"
echo "$fixture/texts.cpp" >"$work/sources.lst"
before=$(sha256sum <"$work/sample_de.ts")
output=$("$checker" "$lupdate" "$work/sample_de.ts" "$work/sources.lst" -locations none 2>&1)
status=$?
failed=0
expect() {
  if ! grep -qF -- "$1" <<<"$output"; then
    echo "the checker's report lacks: $1"
    failed=1
  fi
}
[ "$status" -eq 1 ] || { echo "the checker exited with $status, not 1"; failed=1; }
expect '[Sample] not translated (or unfinished):'
expect '"New and untranslated"'
expect '"Left unfinished"'
expect "[Sample] the translation's %1, %2... differ from the source's:"
expect '"%1 of %2 files"'
expect '[Sample] no longer in the sources:'
expect '"Gone from the sources"'
expect '4 text(s) to see to.'
expect 'update_translations'
if grep -qF '"Translated"' <<<"$output"; then
  echo "the checker names a finished translation"
  failed=1
fi
[ "$(sha256sum <"$work/sample_de.ts")" = "$before" ] || { echo "the checker changed the .ts file"; failed=1; }
[ "$failed" -eq 0 ] || { echo "--- the checker's report:"; echo "$output"; }
exit "$failed"
