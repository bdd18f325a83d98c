#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --install` of a build folder puts exactly the shipped files under the prefix
# (shipped_files.sh lists them); no test, no benchmark, no library. The installed files are
# the sources' files (the manual pages compressed), the executables run from there, and the
# menu entry names an installed executable and the installed icon.
# Usage: file_list_test.sh BUILD_DIR SOURCE_DIR VERSION
set -uo pipefail
build=$1
source=$2
version=$3
failures=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Into a staging root, as a package is made: DESTDIR in front of the prefix /usr.
if ! DESTDIR="$dir/root" cmake --install "$build" --prefix /usr >"$dir/log" 2>&1; then
  cat "$dir/log" >&2
  fail "cmake --install failed"
  exit 1
fi
root="$dir/root"

# Every file and link below the root, as installed paths.
(cd "$root" && find . ! -type d | sed 's|^\.||' | LC_ALL=C sort) >"$dir/installed"
bash "$(dirname "$0")/shipped_files.sh" "$source" >"$dir/expected"
diff -u "$dir/expected" "$dir/installed" >&2 || fail "installed files differ from the list"

same() {  # installed path, source path
  cmp -s "$root$1" "$2" || fail "$1 is not $2"
}
same /usr/share/applications/org.kestrum.kestrum.desktop \
  "$source/src/resources/org.kestrum.kestrum.desktop"
same /usr/share/metainfo/org.kestrum.kestrum.metainfo.xml \
  "$source/src/resources/org.kestrum.kestrum.metainfo.xml"
same /usr/share/icons/hicolor/scalable/apps/kestrum.svg "$source/src/resources/kestrum.svg"
same /usr/share/doc/kestrum/README.md "$source/README.md"
same /usr/lib/udev/rules.d/60-kestrum.rules "$source/src/resources/60-kestrum.rules"
same /usr/share/bash-completion/completions/kestrum-cli "$source/src/cli/kestrum-cli.bash"
while read -r example; do
  same "/usr/share/kestrum/examples/$example" "$source/examples/$example"
done < <(cd "$source/examples" && find . -type f | sed 's|^\./||')

for page in "$source"/docs/man/*.1; do
  installed_page="$root/usr/share/man/man1/$(basename "$page").gz"
  gzip -dc "$installed_page" 2>/dev/null | cmp -s - "$page" ||
    fail "$installed_page is not $page compressed"
done

for program in kestrum kestrum-board kestrum-ports kestrum-cli; do
  path="$root/usr/bin/$program"
  [ -x "$path" ] || fail "$program is not executable"
  printed=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$path" --version)
  [ "$printed" = "$program $version" ] || fail "installed $program --version printed '$printed'"
done

entry="$root/usr/share/applications/org.kestrum.kestrum.desktop"
grep -qx 'Exec=kestrum --user-settings' "$entry" || fail "the menu entry does not start kestrum --user-settings"
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -e "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
  fail "the menu entry's icon '$icon' is not installed"

[ "$failures" -eq 0 ] || exit 1
echo "installed exactly the $(wc -l <"$dir/installed") shipped files"
