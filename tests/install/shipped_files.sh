#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the files that Kestrum installs under the prefix /usr, one a line, sorted: what
# `cmake --install` and the Debian package must hold, neither more nor less. Every manual
# page of docs/man is installed, compressed, and names an executable installed with it: so
# every executable has its page, and a page without its executable is missed too.
# Usage: shipped_files.sh SOURCE_DIR
set -euo pipefail
source=$1
{
  printf '%s\n' /usr/share/applications/org.kestrum.kestrum.desktop \
    /usr/share/metainfo/org.kestrum.kestrum.metainfo.xml \
    /usr/share/doc/kestrum/README.md /usr/share/doc/kestrum/changelog.gz \
    /usr/share/doc/kestrum/copyright \
    /usr/share/icons/hicolor/scalable/apps/kestrum.svg /usr/lib/udev/rules.d/60-kestrum.rules \
    /usr/share/bash-completion/completions/kestrum-cli
  for page in "$source"/docs/man/*.1; do
    echo "/usr/bin/$(basename "$page" .1)"
    echo "/usr/share/man/man1/$(basename "$page").gz"
  done
  (cd "$source/examples" && find . -type f | sed 's|^\.|/usr/share/kestrum/examples|')
} | LC_ALL=C sort
