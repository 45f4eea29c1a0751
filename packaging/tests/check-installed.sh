#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the programs of an installed tree as a user would: both answer
# --version and --help without a display, and qrt1 FILE.qrt starts on the
# offscreen platform with that puzzle on the board, finding the seed pool and
# help file of its own tree. Nothing is written into the tree meanwhile.
#   check-installed.sh USR-FOLDER [BIN]   (e.g. DESTDIR/usr; BIN is the
#                                         programs' folder in it, bin or games)
set -euo pipefail
usr="$(cd "$1" && pwd)"
bin="${2:-bin}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FEHLER: $*"; exit 1; }

for f in "$bin/qrt1" "$bin/qrt1-cli" share/qrt1/QRT1_Main.sgp share/qrt1/QRT1_Main.hlp \
         share/qrt1/QRT1_Eindeutige_Techniken.sgp share/doc/qrt1/copyright share/doc/qrt1/changelog.gz \
         share/applications/de.kvell.qrt1.desktop share/metainfo/de.kvell.qrt1.metainfo.xml \
         share/mime/packages/de.kvell.qrt1.xml share/icons/hicolor/scalable/apps/de.kvell.qrt1.svg \
         share/icons/hicolor/16x16/apps/de.kvell.qrt1.png share/icons/hicolor/128x128/apps/de.kvell.qrt1.png \
         share/icons/hicolor/scalable/mimetypes/application-x-qrt1-sudoku.svg \
         share/man/man6/qrt1.6.gz share/man/man6/qrt1-cli.6.gz \
         share/man/de/man6/qrt1.6.gz share/man/de/man6/qrt1-cli.6.gz; do
  [ -e "$usr/$f" ] || fail "$f fehlt"
done

# Help and version need no display.
[ "$(env -u DISPLAY -u QT_QPA_PLATFORM "$usr/$bin/qrt1-cli" --version)" = "qrt1-cli 1.01" ] ||
  fail "qrt1-cli --version"
[ "$(env -u DISPLAY -u QT_QPA_PLATFORM "$usr/$bin/qrt1" --version)" = "qrt1 1.01" ] ||
  fail "qrt1 --version"
env -u DISPLAY -u QT_QPA_PLATFORM "$usr/$bin/qrt1" --help | grep -q '^Aufruf: qrt1' || fail "qrt1 --help"

# A 12 x 12 puzzle file: size byte 1, then givens, current grid, solution
# and notes, 144 little-endian 32-bit words each. Given A in the first
# cell, the player's L in the second.
cell() { printf "\\$(printf '%03o' "$1")\\0\\0\\0"; }
zeros() { head -c "$1" /dev/zero; }
{
  printf '\1'
  cell 1; zeros $((143 * 4))
  cell 1; cell 12; zeros $((142 * 4))
  zeros $((144 * 4 * 2))
} > "$tmp/Mein Sudoku.qrt"
[ "$(stat -c %s "$tmp/Mein Sudoku.qrt")" = 2305 ] || fail "Testdatei"

find "$usr" -printf '%p %s %T@\n' | sort > "$tmp/before"
mkdir -p "$tmp/home"
HOME="$tmp/home" XDG_DATA_HOME= XDG_CONFIG_HOME= QT_QPA_PLATFORM=offscreen \
  XDG_RUNTIME_DIR="$tmp" QRT1_STARTUP_REPORT="$tmp/report" \
  timeout 120 "$usr/$bin/qrt1" "$tmp/Mein Sudoku.qrt" 2>"$tmp/stderr" || {
    cat "$tmp/stderr"; fail "qrt1 endete mit Fehler"; }
find "$usr" -printf '%p %s %T@\n' | sort > "$tmp/after"
cmp -s "$tmp/before" "$tmp/after" || fail "ins Installationsverzeichnis geschrieben"

expected="share=$usr/share/qrt1/
seed=1
help=1
icon=1
size=1
current=AL$(printf '_%.0s' $(seq 142))
modified=0"
if [ "$(cat "$tmp/report")" != "$expected" ]; then
  echo "Bericht:"; cat "$tmp/report"; echo "erwartet:"; echo "$expected"
  fail "qrt1 FILE.qrt"
fi
# The pool went to the user's folder, started from the installed seed.
[ -s "$tmp/home/.local/share/K+T Kvell/QTR/Sudokus.sgp" ] || fail "kein Vorrat im Benutzerordner"
echo "installed programs run: $usr"
