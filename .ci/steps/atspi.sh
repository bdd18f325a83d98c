#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader finds: Kestrum on a virtual display with the desktop's accessibility
# bus, counting the interactive controls without a name in the editor, the lab panel, the
# help view and the virtual board's front panel. Every one must have a name.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/scripts/atspi-check" "${KESTRUM_BUILD_DIR:-$root/build}"
