#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's two commands as a new user meets them: a Debian 12 made fresh with debootstrap
# (minbase, with git and ca-certificates added, nothing else), from the archive this machine's
# apt is set up with; the repository cloned into it; then, as root there, scripts/run (which
# must install none of the tests' packages, build the application and start it) and
# scripts/test. None of this machine's installed packages is visible inside, so a package
# that scripts/setup does not install turns the tests red.
#
# Everything that is mounted (proc, sys, a devpts of its own with its ptmx, the /dev nodes,
# /dev/shm) lives in a private mount namespace, and the run in a PID namespace of its own:
# when it ends, the mounts are gone and every process it left is ended. The root is removed
# afterwards, unless KESTRUM_FRESH_KEEP=1.
#   .ci/fresh_root.sh [folder]     (a folder to make; default: a new one under /var/tmp)
# Needs root. Installs debootstrap on this machine when it is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
suite=bookworm
started=$(date +%s)
say() { echo "-- $* ($(($(date +%s) - started)) s)"; }

[ "$(id -u)" -eq 0 ] || { echo "fresh_root: needs root (debootstrap, chroot, mounts)" >&2; exit 2; }
if ! command -v debootstrap >/dev/null; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
fi
command -v unshare >/dev/null || { echo "fresh_root: needs unshare (util-linux)" >&2; exit 2; }

# The archive of the suite itself, as this machine's apt knows it (the security and updates
# suites are added from the same sources below).
mirror=$(apt-get indextargets --format '$(SITE) $(RELEASE)' 'Created-By: Packages' |
  awk -v suite="$suite" '$2 == suite { print $1; exit }')
mirror=${mirror:-http://deb.debian.org/debian}

# The folder is made here, so that removing it removes nothing else.
if [ -n "${1:-}" ]; then
  fresh=$1
  [ ! -e "$fresh" ] || { echo "fresh_root: $fresh exists already" >&2; exit 2; }
  mkdir -p "$fresh"
else
  fresh=$(mktemp -d /var/tmp/kestrum-fresh-XXXXXX)
fi
target="$fresh/root"
cleanup() {
  # Nothing is mounted here outside the namespaces, so removing stays on this file system.
  [ "${KESTRUM_FRESH_KEEP:-}" = 1 ] || rm -rf --one-file-system "$fresh"
}
trap cleanup EXIT

# debootstrap mounts proc and sys into the new root while it works: in a namespace of its
# own, those mounts end with it, however it ends.
unshare --mount --propagation private \
  debootstrap --variant=minbase --include=git,ca-certificates "$suite" "$target" "$mirror" \
  >"$fresh/debootstrap.log" 2>&1 || { tail -n 40 "$fresh/debootstrap.log" >&2; exit 1; }
say "debootstrap $suite from $mirror"

# The archive as this machine's apt is set up with it: its sources, and its own settings
# (those of no package, such as how old a Release file may be).
rm -f "$target/etc/apt/sources.list"
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] && cp "$file" "$target$file"
done
for file in /etc/apt/apt.conf.d/*; do
  [ -f "$file" ] && ! dpkg -S "$file" >/dev/null 2>&1 && cp "$file" "$target$file"
done
cp /etc/resolv.conf "$target/etc/resolv.conf"
cp /etc/hosts "$target/etc/hosts"
# As in any chroot: the packages installed inside start no services.
printf '#!/bin/sh\nexit 101\n' >"$target/usr/sbin/policy-rc.d"
chmod 755 "$target/usr/sbin/policy-rc.d"

git clone --quiet "$root" "$target/root/kestrum"
say "cloned $(git -C "$target/root/kestrum" log -1 --format='%h %s')"

# Inside: the kernel's file systems, /dev with the usual nodes and a devpts instance of its
# own (the pseudo-terminal tests open /dev/ptmx), then scripts/test with a clean environment.
inside() {
  local t=$1 node
  mount -t proc proc "$t/proc"
  mount -t sysfs -o ro sysfs "$t/sys"
  mount -t tmpfs -o mode=755,nosuid dev "$t/dev"
  for node in null zero full random urandom tty; do
    touch "$t/dev/$node"
    mount --bind "/dev/$node" "$t/dev/$node"
  done
  mkdir -p "$t/dev/pts" "$t/dev/shm"
  mount -t devpts -o newinstance,ptmxmode=0666,mode=0620,gid=5 devpts "$t/dev/pts"
  ln -s pts/ptmx "$t/dev/ptmx"
  mount -t tmpfs -o mode=1777,nosuid,nodev shm "$t/dev/shm"
  ln -s /proc/self/fd "$t/dev/fd"
  ln -s /proc/self/fd/0 "$t/dev/stdin"
  ln -s /proc/self/fd/1 "$t/dev/stdout"
  ln -s /proc/self/fd/2 "$t/dev/stderr"
  chroot "$t" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" CI="${CI:-}" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    KESTRUM_OPT_FLAGS="${KESTRUM_OPT_FLAGS:-}" KESTRUM_TEST_OPT_FLAGS="${KESTRUM_TEST_OPT_FLAGS:-}" \
    bash /root/kestrum/.ci/fresh_root_commands.sh
}
status=0
unshare --mount --propagation private --pid --fork --kill-child \
  bash -c "set -euo pipefail; $(declare -f inside); inside '$target'" || status=$?
say "scripts/test in the fresh root ended with $status"
exit "$status"
