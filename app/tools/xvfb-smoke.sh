#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts qrt1 under Xvfb as a user would, plays a few keys, closes it through
# the window manager's close request and answers "Verwerfen"; then starts it
# a second time. Prints the time to the first window, the window's title
# properties and the pool files; screenshots go to $OUT (default /tmp).
# Fails when qrt1 does not end cleanly or a step does not finish in time
# (each run takes at most 90 s). scripts/test runs it.
# Needs xvfb-run, xauth, xdotool, xprop and python3; the screenshots
# imagemagick (import), without which they are left out.
#   app/tools/xvfb-smoke.sh [build-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
out="${OUT:-/tmp}"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$out"

play() {
    local tag=$1
    HOME="$home" timeout -k 10 90 xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
        t0=$(date +%s%N)
        "$0"/bin/qrt1 2>/dev/null &
        pid=$!
        trap "kill $pid 2>/dev/null || true" EXIT
        wid=$(timeout 30 xdotool search --sync --name "Kvell" | head -1)
        [ -n "$wid" ] || { echo "no window"; exit 1; }
        t1=$(date +%s%N)
        echo "window after $(( (t1 - t0) / 1000000 )) ms"
        xprop -id "$wid" _NET_WM_NAME WM_CLASS
        # The class carries no version, and the desktop entry names it.
        class=$(xprop -id "$wid" WM_CLASS | sed -n "s/.*, \"\(.*\)\"$/\1/p")
        grep -qxF "StartupWMClass=$class" "$2/../../packaging/de.kvell.qrt1.desktop" ||
            { echo "WM_CLASS \"$class\" is not the StartupWMClass of the desktop entry"; exit 1; }
        case "$class" in *[0-9]*) echo "WM_CLASS \"$class\" carries a version"; exit 1 ;; esac
        sleep 0.3
        xdotool windowfocus --sync "$wid" 2>/dev/null || true
        xdotool key --delay 100 Right Down 5 ctrl+3 space 7
        sleep 0.3
        if command -v import >/dev/null; then import -window root "$1/qrt1-$3-keys.png"; fi
        python3 "$2/wmclose.py" "$wid"
        sleep 1
        dlg=$(timeout 10 xdotool search --sync --name "Programm beenden" | head -1)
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
