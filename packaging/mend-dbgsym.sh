#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Mends the -dbgsym package that CPack 3.25 writes, into the form Debian's
# dh_strip gives it: its md5sums list the files relative to the root (CPack
# writes the staging path), the debug files are not executable, and its
# documentation folder is a link to that of the package it belongs to.
#   mend-dbgsym.sh FILE.ddeb PACKAGE
set -euo pipefail
ddeb="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
package="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -R "$ddeb" "$tmp/root"
find "$tmp/root/usr/lib/debug" -type f -exec chmod 0644 {} +
mkdir -p "$tmp/root/usr/share/doc"
ln -s "$package" "$tmp/root/usr/share/doc/$package-dbgsym"
(cd "$tmp/root" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum > DEBIAN/md5sums)
dpkg-deb --root-owner-group --build "$tmp/root" "$tmp/out.ddeb" >/dev/null
mv "$tmp/out.ddeb" "$ddeb"
