#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command with the virtual board at the far end of the COM port that wine maps to the
# symbolic link $KESTRUM_COM_LINK: kestrum-board (the Linux one, given as $1) serves a
# pseudo-terminal, the link is pointed at it, the command runs, and the board ends with it.
set -euo pipefail
board=$1
shift
: "${KESTRUM_COM_LINK:?the link of the COM port, set by .ci/steps/windows.sh}"
out=$(mktemp)
"$board" --link "$KESTRUM_COM_LINK" >"$out" &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -f "$out"' EXIT
for _ in $(seq 100); do
  [ -s "$out" ] && break
  sleep 0.05
done
[ -s "$out" ] || { echo "kestrum-board did not start" >&2; exit 1; }
"$@"
