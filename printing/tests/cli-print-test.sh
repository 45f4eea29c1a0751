#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "qrt1-cli print" from outside: the sheets and solution files, the IDs on
# stdout, the stored puzzles under those IDs, and clear refusals of bad
# input. HOME points into a temporary folder, so the user's pool and
# printed puzzles stay untouched.
#   printing/tests/cli-print-test.sh path/to/qrt1-cli
set -euo pipefail
cli="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$tmp/xdg"
unset XDG_DATA_HOME
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
fail() { echo "FEHLER: $*" >&2; exit 1; }

out="$("$cli" print --per-page 2 --size 12 --level 1 --solutions --letters --out "$tmp/blatt.pdf")"
[ -s "$tmp/blatt.pdf" ] || fail "kein Blatt"
[ -s "$tmp/blatt (Lösungen).pdf" ] || fail "keine Lösungen"
head -c 5 "$tmp/blatt.pdf" | grep -q '%PDF-' || fail "kein PDF"
ids=$(echo "$out" | sed -n 's/^Sudoku-ID: //p')
[ "$(echo "$ids" | wc -l)" -eq 2 ] || fail "nicht zwei IDs: $out"
printed="$HOME/Documents/Sudokus/Gedruckte"
for id in $ids; do
  [ -s "$printed/$id.qrt" ] || fail "$id nicht gespeichert"
done

# The board's puzzle from a file goes first, with a new ID of its own.
first=$(echo "$ids" | head -n 1)
out2="$("$cli" print --per-page 1 --current "$printed/$first.qrt" --out "$tmp/nochmal.pdf")"
id2=$(echo "$out2" | sed -n 's/^Sudoku-ID: //p')
[ -n "$id2" ] && [ "$id2" != "$first" ] || fail "keine neue ID: $out2"
cmp -s "$printed/$first.qrt" "$printed/$id2.qrt" || fail "gespeicherte Kopie weicht ab"

# --unique: puzzles with one solution from their own pool, each square saying
# so with its number of givens.
data="$HOME/.local/share/K+T Kvell/QTR"
before=$(cmp -s "$data/Sudokus.sgp" "$data/Sudokus.~sgp"; ls -l --time-style=+%s.%N "$data/Sudokus.sgp")
out3="$("$cli" print --per-page 2 --size 9 --level 4 --unique --out "$tmp/eindeutig.pdf")"
[ "$(echo "$out3" | grep -c '^Sudoku-ID: ')" -eq 2 ] || fail "nicht zwei IDs: $out3"
[ -s "$data/Eindeutige_Techniken.sgp" ] || fail "kein Vorrat eindeutiger Sudokus"
[ "$before" = "$(cmp -s "$data/Sudokus.sgp" "$data/Sudokus.~sgp"; ls -l --time-style=+%s.%N "$data/Sudokus.sgp")" ] \
  || fail "der gewöhnliche Vorrat wurde geschrieben"
if command -v pdftotext >/dev/null; then
  [ "$(pdftotext "$tmp/eindeutig.pdf" - | grep -c 'Felder (Sehr schwer), eindeutig lösbar')" -eq 2 ] \
    || fail "keine Angabe der Vorgaben"
  if pdftotext "$tmp/blatt.pdf" - | grep -q 'eindeutig'; then fail "Angabe ohne --unique"; fi
fi

# Bad input: a non-zero exit code (2 for a usage error, 1 for a failed
# print), nothing written.
expect_refusal() {
  if "$cli" print "$@" >/dev/null 2>&1; then fail "angenommen: $*"; fi
}
expect_refusal --per-page 3 --out "$tmp/x.pdf"
expect_refusal --per-page 1
expect_refusal --per-page 1 --size 10 --out "$tmp/x.pdf"
expect_refusal --per-page 1 --level 5 --out "$tmp/x.pdf"
expect_refusal --per-page 1 --out "$tmp/fehlt/x.pdf"
printf 'kaputt' > "$tmp/kaputt.qrt"
expect_refusal --per-page 1 --current "$tmp/kaputt.qrt" --out "$tmp/x.pdf"
[ ! -e "$tmp/x.pdf" ] || fail "x.pdf geschrieben"

# A printed-puzzles folder that cannot take files: no sheet at all.
mv "$printed" "$printed.weg" && printf 'im Weg' > "$printed"
expect_refusal --per-page 2 --out "$tmp/x.pdf"
[ ! -e "$tmp/x.pdf" ] || fail "Blatt ohne gespeicherte Sudokus"
rm "$printed" && mv "$printed.weg" "$printed"
echo "qrt1-cli print: alles in Ordnung"
