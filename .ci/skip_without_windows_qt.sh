# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the Windows steps that need the Qt for Windows. It is made from sources kept
# beside the checkout (scripts/setup-windows-qt says where it looks): without them, and with
# no Qt made before, the step says it is skipped and ends here. Wants $root.
found=0
"$root/scripts/setup-windows-qt" --sources-found || found=$?
if [ "$found" -eq 3 ]; then
  echo "-- skipped: no Qt sources for Windows beside this checkout and none built before"
  exit 0
fi
[ "$found" -eq 0 ] || exit "$found"
