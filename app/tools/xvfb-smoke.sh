#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts qrt1 under Xvfb as a user would, plays a few keys, closes it through
# the window manager's close request and answers "Verwerfen"; then starts it
# a second time. Prints the time to the first window, the window's title
# properties and the pool files; screenshots go to $OUT (default /tmp).
# Needs xvfb-run, xauth, xdotool, imagemagick (import) and python3.
#   app/tools/xvfb-smoke.sh [build-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
out="${OUT:-/tmp}"
home="$(mktemp -d)"

play() {
    local tag=$1
    HOME="$home" xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
        t0=$(date +%s%N)
        "$0"/bin/qrt1 2>/dev/null &
        pid=$!
        wid=$(xdotool search --sync --name "Kvell" | head -1)
        t1=$(date +%s%N)
        echo "window after $(( (t1 - t0) / 1000000 )) ms"
        xprop -id "$wid" _NET_WM_NAME WM_CLASS
        sleep 0.3
        xdotool windowfocus --sync "$wid" 2>/dev/null || true
        xdotool key --delay 100 Right Down 5 ctrl+3 space 7
        sleep 0.3
        import -window root "$1/qrt1-$3-keys.png"
        python3 "$2/wmclose.py" "$wid"
        sleep 1
        dlg=$(xdotool search --name "Programm beenden" | head -1)
        xdotool windowfocus --sync "$dlg" 2>/dev/null || true
        xdotool key alt+v
        for i in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.2; done
        if kill -0 $pid 2>/dev/null; then echo "still running"; kill $pid; fi
        wait $pid && echo "exit 0"
    ' "$build" "$out" "$here" "$tag"
}

play first
ls -l "$home/.local/share/K+T Kvell/QTR/"
play second
rm -rf "$home"
