#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build tree with `cmake --install` into a DESTDIR and runs the
# installed programs from there.
#   install.sh BUILD-FOLDER
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
DESTDIR="$tmp/root" cmake --install "$1" --prefix /usr >/dev/null
"$here/check-installed.sh" "$tmp/root/usr"
