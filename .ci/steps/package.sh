#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a user gets it: made by scripts/package; its files, dependencies and
# maintainer read with dpkg-deb; its AppStream metainfo validated as installed, with and
# without the network; checked by lintian, Debian's own checker, which must find no error and
# no warning; installed with apt-get; each program answering --version without a display and
# the menu entry's command starting the application (on Qt's offscreen platform); then
# removed, leaving no file of it and the machine's packages as they were.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="${KESTRUM_BUILD_DIR:-$root/build}"
version=$(sed -n 's/^project(Kestrum VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
dir=$(mktemp -d /tmp/kestrum-package-XXXXXX)
cleanup() { rm -rf "$dir"; }
trap cleanup EXIT
fail() {
  echo "package: $*" >&2
  exit 1
}

deb=$(KESTRUM_BUILD_DIR="$build" "$root/scripts/package")
echo "-- $(basename "$deb")"
[ "$(basename "$deb")" = "kestrum_${version}_$(dpkg --print-architecture).deb" ] ||
  fail "$deb is not named kestrum_${version}_<architecture>.deb"

# Exactly the shipped files, under /usr.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | LC_ALL=C sort \
  >"$dir/packaged"
bash "$root/tests/install/shipped_files.sh" "$root" >"$dir/expected"
diff -u "$dir/expected" "$dir/packaged" || fail "the package holds other files than shipped"

# The runtime dependencies by their Debian package names.
depends=$(dpkg-deb -f "$deb" Depends)
echo "   Depends: $depends"
names=$(sed 's/ ([^)]*)//g; s/, */\n/g' <<<"$depends")
for package in libqt6widgets6 libqt6gui6 libqt6svg6 libqt6core6 libstdc++6 libc6; do
  grep -Fqx "$package" <<<"$names" || fail "Depends lacks $package"
done

maintainer=$(sed -n 's/^KESTRUM_PACKAGE_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")
[ "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer" ] ||
  fail "Maintainer is '$(dpkg-deb -f "$deb" Maintainer)', not '$maintainer'"

# The package's metainfo, menu entry and icon as a software centre reads them from the installed
# tree, once offline and once with the network checks, which fail on an address that cannot be
# reached.
dpkg-deb -x "$deb" "$dir/tree"
for net in --no-net ""; do
  appstreamcli validate-tree --pedantic $net --no-color "$dir/tree" >"$dir/appstream.log" 2>&1 ||
    { cat "$dir/appstream.log" >&2; fail "appstreamcli validate-tree $net failed"; }
done
echo "   appstreamcli validate-tree: passed with and without --no-net"

# Errors and warnings fail the step; the informational tags are shown for review.
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb" >"$dir/lintian" 2>"$dir/lintian.log" ||
  { cat "$dir/lintian" "$dir/lintian.log" >&2; fail "lintian found errors or warnings"; }
sed 's/^/   lintian: /' "$dir/lintian"

if [ "$(id -u)" -ne 0 ] || dpkg-query -W -f='${Status}' kestrum 2>/dev/null | grep -q 'ok installed'; then
  # Installing needs root, and a kestrum installed by the machine's owner is not replaced.
  reason="needs root and no kestrum installed already"
  [ "${CI:-}" != true ] || fail "install check not possible: $reason"
  echo "install check skipped: $reason"
  exit 0
fi

installed() {
  dpkg-query -W -f='${Package} ${Version} ${Status}\n' | grep -v ' not-installed$' | LC_ALL=C sort
}
installed >"$dir/packages-before"
# Removes the package and whatever apt-get installed for it.
uninstall() {
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq kestrum >"$dir/apt.log" 2>&1 || return 1
  local added
  added=$(LC_ALL=C comm -13 <(cut -d' ' -f1 "$dir/packages-before" | LC_ALL=C sort -u) \
    <(installed | cut -d' ' -f1 | LC_ALL=C sort -u))
  [ -z "$added" ] || DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq $added >>"$dir/apt.log" 2>&1
}
# From here on the package is removed again however the step ends.
trap 'uninstall || true; cleanup' EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" \
  >"$dir/apt.log" 2>&1 || { cat "$dir/apt.log" >&2; fail "apt-get install failed"; }

for program in kestrum kestrum-board kestrum-ports kestrum-cli; do
  [ "$(command -v "$program")" = "/usr/bin/$program" ] || fail "$program is not /usr/bin/$program"
  printed=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version) ||
    fail "$program --version failed"
  echo "   $printed"
  [ "$printed" = "$program $version" ] || fail "$program --version printed '$printed'"
done

# The menu entry's command, started as the menu starts it: in the home folder. It is still
# running after a few seconds (it would end at once if it could not start), and its settings
# folder is made under the home folder's .config.
command=$(sed -n 's/^Exec=//p' /usr/share/applications/org.kestrum.kestrum.desktop)
home="$dir/home"
mkdir -p "$home"
set +e
(cd "$home" && env -u XDG_CONFIG_HOME HOME="$home" QT_QPA_PLATFORM=offscreen \
  timeout 4 $command >"$dir/start.log" 2>&1)
code=$?
set -e
[ "$code" -eq 124 ] || { cat "$dir/start.log" >&2; fail "'$command' ended with $code"; }
[ -d "$home/.config/kestrum" ] || fail "'$command' made no $home/.config/kestrum"
[ ! -e "$home/Kestrum.ini" ] || fail "'$command' wrote Kestrum.ini into the home folder"
echo "   '$command' started"

uninstall || { cat "$dir/apt.log" >&2; fail "apt-get purge failed"; }
trap cleanup EXIT
while read -r file; do
  [ ! -e "$file" ] || fail "$file is left after removing the package"
done <"$dir/packaged"
for folder in /usr/share/kestrum /usr/share/doc/kestrum; do
  [ ! -e "$folder" ] || fail "$folder is left after removing the package"
done
installed | diff -u "$dir/packages-before" - || fail "the machine's packages changed"
echo "   installed, started and removed again"
