#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The time from exec to the first visible window of qrt1, under an Xvfb of
# its own and on a fresh home folder each time, alternately with Solo of
# Simon Tatham's puzzles (Debian package sgt-puzzles) when that is
# installed; prints every round and the medians. The whole run is bounded
# to 5 minutes. scripts/test runs it with 3 rounds.
# Needs xvfb-run, xauth and python3.
#   app/tools/startup-time.sh [build-dir] [rounds, default 15]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../../build}" && pwd)"
rounds="${2:-15}"
programs=("qrt1=$build/bin/qrt1")
if [ -x /usr/games/sgt-solo ]; then
  programs+=("solo=/usr/games/sgt-solo")
fi
env -u QT_QPA_PLATFORM timeout -k 10 300 xvfb-run -a -s "-screen 0 1280x1024x24" \
  python3 "$here/startup-time.py" "$rounds" "${programs[@]}"
