#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The documents a desktop and a Debian system read, checked with their own tools: the menu
# entry (desktop-file-validate), the AppStream metainfo (appstreamcli, pedantic, offline and
# with its network checks) and every manual page (man --warnings, as lintian runs it). The
# metainfo names no web address, the metainfo's newest release and the changelog's top entry
# are the project's version, and the maintainer is the project itself, with an address of its
# own.
# Usage: documents_test.sh BUILD_DIR SOURCE_DIR VERSION
set -uo pipefail
build=$1
source=$2
version=$3
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
entry="$source/src/resources/org.kestrum.kestrum.desktop"
metainfo="$source/src/resources/org.kestrum.kestrum.metainfo.xml"

remarks=$(desktop-file-validate "$entry" 2>&1) && [ -z "$remarks" ] ||
  fail "desktop-file-validate on $entry: $remarks"
# Once offline, once with the network checks: those fetch every address the metainfo names and
# fail on one that cannot be reached (the project publishes no site, so it names none).
for checks in offline network; do
  net=(--no-net)
  [ "$checks" = offline ] || net=()
  log="$build/appstream-$checks.log"
  appstreamcli validate --pedantic "${net[@]}" --no-color "$metainfo" >"$log" 2>&1 ||
    { cat "$log" >&2; fail "appstreamcli validate ($checks) failed on $metainfo"; }
  grep -q '^[EWIP]:' "$log" && { cat "$log" >&2; fail "appstreamcli ($checks) has remarks on $metainfo"; }
done
addresses=$(grep -oE '[A-Za-z][A-Za-z0-9+.-]*://[^<"[:space:]]*' "$metainfo")
[ -z "$addresses" ] || fail "the metainfo names addresses that no site serves: $(echo $addresses)"

pages=0
for page in "$source"/docs/man/*.1; do
  pages=$((pages + 1))
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man --warnings on $page: $warnings"
  name=$(basename "$page" .1)
  grep -q "^\.TH $(sed 's/-/\\\\-/g' <<<"${name^^}") 1 " "$page" || fail "$page is not titled ${name^^}(1)"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS" EXAMPLES "SEE ALSO"; do
    grep -qx "\.SH \"\?$section\"\?" "$page" || fail "$page has no section $section"
  done
done
[ "$pages" -ge 3 ] || fail "only $pages manual pages in docs/man"

# The metainfo names as its binaries the executables that have a manual page: all of them.
provided=$(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$metainfo" | LC_ALL=C sort)
paged=$(for page in "$source"/docs/man/*.1; do basename "$page" .1; done | LC_ALL=C sort)
[ "$provided" = "$paged" ] ||
  fail "the metainfo provides '$(echo $provided)', the manual pages are for '$(echo $paged)'"

newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n1)
[ "$newest" = "$version" ] || fail "the metainfo's newest release is '$newest', not $version"
top=$(gzip -dc "$build/documents/changelog.gz" | sed -n '1s/^kestrum (\([^)]*\)).*/\1/p')
[ "$top" = "$version" ] || fail "the changelog's top entry is '$top', not $version"

# The maintainer by default: the project's name and a mail address at a domain that can be
# reached, not one of the names kept for examples and tests (RFC 2606, RFC 6761). A build may
# name another; the package, the copyright file and the changelog all carry the one chosen.
default=$(sed -n 's/^set(kestrum_maintainer "\(.*\)")$/\1/p' "$source/cmake/KestrumInstall.cmake")
[[ "$default" =~ ^Kestrum\ \<[^@\ ]+@([a-z0-9.-]+)\>$ ]] ||
  fail "the default maintainer '$default' is not the project's name and a mail address"
domain=${BASH_REMATCH[1]:-}
if [[ "$domain" =~ (^|\.)(example(\.(com|net|org))?|invalid|test|localhost|local)$ ]]; then
  fail "the default maintainer's address '$default' is at a domain kept for examples"
fi
maintainer=$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_MAINTAINER "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ -n "$maintainer" ] || fail "the package has no maintainer"
grep -qxF "Upstream-Contact: $maintainer" "$build/documents/copyright" ||
  fail "the copyright file's contact is not '$maintainer'"
gzip -dc "$build/documents/changelog.gz" | grep -qF " -- $maintainer  " ||
  fail "the changelog is not signed by '$maintainer'"

[ "$failures" -eq 0 ] || exit 1
echo "menu entry, metainfo, $pages manual pages, changelog and maintainer checked"
