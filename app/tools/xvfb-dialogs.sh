#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A session with Qt's own dialogs, as a user with an English session
# (LANG=C) and a fresh home folder meets them under Xvfb: "Speichern" through
# the save dialog, "Laden ..." through the open dialog, the printer setup
# behind the button beside the printer list, and a PDF printed through the
# PDF file dialog. Screenshots of each dialog go to $OUT (default /tmp).
# Afterwards every file in the home folder is listed; the script fails when
# anything lies outside the program's data folder and the files chosen here
# (for example Qt's ~/.config/QtProject.conf), or when a step does not
# finish in time (each wait is bounded, the whole run takes at most 3 min).
# Needs xvfb-run, xauth, xdotool and python3; the screenshots imagemagick
# (import), without which they are left out. scripts/test runs it.
#   app/tools/xvfb-dialogs.sh [build-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../../build}" && pwd)"
out="${OUT:-/tmp}"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT

unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
export HOME="$home" LANG=C LC_ALL=C
mkdir -p "$out"
timeout -k 10 180 xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    set -u
    build=$1 out=$2 here=$3
    "$build"/bin/qrt1 2>"$out/qrt1-dialogs-stderr.txt" &
    pid=$!
    trap "kill $pid 2>/dev/null || true" EXIT
    # A window of that title, waited for at most 30 s.
    window() {
        local w
        w=$(timeout 30 xdotool search --sync --name "$1" | head -1)
        [ -n "$w" ] || { echo "no window \"$1\"" >&2; exit 1; }
        echo "$w"
    }
    wid=$(window "Kvell") || exit 1
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    panel=$((X + WIDTH - 193))
    # The described window (483 pixels high) stands below the menu bar.
    top=$((Y + HEIGHT - 483))
    click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-1}"; }
    shot() { if command -v import >/dev/null; then import -window root "$out/$1.png"; fi; }

    # "Speichern": the save dialog; a new file "eins".
    click $((panel + 100 + 40)) $((top + 296 + 12))
    window "Aktuelles Sudoku speichern" >/dev/null
    sleep 0.5
    shot qrt1-save-dialog
    xdotool type --delay 50 "eins"; xdotool key Return; sleep 1

    # "Laden ...": nothing unsaved, so the open dialog comes at once.
    click $((panel + 8 + 40)) $((top + 296 + 12))
    window "Sudoku laden" >/dev/null
    sleep 0.5
    shot qrt1-open-dialog
    xdotool type --delay 50 "eins.qrt"; xdotool key Return; sleep 1

    # "Drucken ...": the printer setup beside the list, then cancelled.
    click $((panel + 8 + 40)) $((top + 432 + 12))
    dlg=$(window "Drucken ...") || exit 1
    eval "$(xdotool getwindowgeometry --shell "$dlg")"
    click $((X + 4 + 328 + 12)) $((Y + 8 + 14 + 12)) 1.5
    shot qrt1-printer-setup
    xdotool key Escape; sleep 0.8

    # OK prints on the PDF printer: the PDF file dialog names the file.
    click $((X + 17 + 50)) $((Y + 263 + 12))
    window "als PDF-Datei speichern" >/dev/null
    sleep 0.5
    shot qrt1-pdf-dialog
    xdotool key ctrl+a; xdotool type --delay 50 "blatt.pdf"; xdotool key Return; sleep 2

    python3 "$here/wmclose.py" "$(xdotool search --name "Kvell" | head -1)"
    for i in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.2; done
    if kill -0 $pid 2>/dev/null; then echo "still running"; kill $pid; exit 1; fi
    wait $pid && echo "qrt1 ended"
' _ "$build" "$out" "$here" || { echo "the session with the dialogs failed"; exit 1; }

echo "Files in the fresh home folder:"
(cd "$home" && find . -type f | sort)
# The program's data folder holds what it keeps (pools, settings, ...).
# D-Bus's autolaunch (package dbus-x11), which Qt's first session-bus call
# starts when no bus is running, notes its bus for the display in
# ~/.dbus/session-bus/: that is the desktop's file, not the program's.
stray=$(cd "$home" && find . -type f \
    ! -path "./.local/share/K+T Kvell/QTR/*" \
    ! -path "./.dbus/session-bus/*" \
    ! -path "./Documents/Sudokus/eins.qrt" \
    ! -path "./Documents/Sudokus/blatt.pdf" \
    ! -path "./Documents/Sudokus/Gedruckte/*.qrt")
for f in "./Documents/Sudokus/eins.qrt" "./Documents/Sudokus/blatt.pdf"; do
    [ -f "$home/$f" ] || { echo "missing: $f"; exit 1; }
done
if [ -n "$stray" ]; then
    echo "written outside the program's folders:"
    echo "$stray"
    exit 1
fi
echo "nothing else written"
