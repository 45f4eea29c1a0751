#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Our level 4 ("Sehr schwer", chains) of X-Sudoku, Puzzle-Sudoku and
# Killer-Sudoku (9 x 9) against
# Solo's grade "extreme" of the same kind and size (Debian's sgt-puzzles),
# side by side in one run: CPU seconds per puzzle of each and the ratio
# (Solo / ours; above 1 means we are faster). A Solo run past 200 s shows as
# "> 200/K" (K puzzles not made in 200 s) and the ratio as a lower bound.
#   bench/solo-compare.sh [QRT1-CLI] [COUNT]
# Without /usr/games/sgt-solo it says so and stops (exit 0).
cli="${1:-build/bin/qrt1-cli}"
count="${2:-5}"
solo=/usr/games/sgt-solo
if [ ! -x "$solo" ]; then
    echo "sgt-solo fehlt (apt-get install sgt-puzzles); kein Vergleich."
    exit 0
fi
# CPU seconds (user + system) of a command, its output dropped; "-" when it
# fails or runs past its time.
cpu() {
    /usr/bin/time -f "%U %S" -o /tmp/qrt-solo-time.$$ timeout 200 "$@" >/dev/null 2>&1 || {
        echo "-"
        return
    }
    awk '{printf "%.3f", $1 + $2}' /tmp/qrt-solo-time.$$
}
printf "%-24s %6s %12s %12s %8s\n" "Art" "Anzahl" "Solo s/St." "qrt1 s/St." "Solo/qrt1"
while read -r name size kind params n; do
    [ -n "$name" ] || continue
    k=$count
    [ "$size" = 16 ] && k=$(( (count + 2) / 3 ))
    s=$(cpu "$solo" --generate "$k" "$params")
    q=$(cpu "$cli" generate "$size" 4 --variant "$kind" --count "$k" --seed 1)
    awk -v name="$name" -v k="$k" -v s="$s" -v q="$q" 'BEGIN {
        if (q == "-") { printf "%-24s %6d %12s %12s %8s\n", name, k, s, q, "-"; exit }
        if (s == "-") { printf "%-24s %6d %12s %12.3f %8s\n", name, k, "> 200/" k, q / k, "> " int(200 / q); exit }
        ps = s / k; pq = q / k
        printf "%-24s %6d %12.3f %12.3f %8.1f\n", name, k, ps, pq, (pq > 0 ? ps / pq : 0) }'
done <<'KINDS'
X-Sudoku_9x9 9 x 3x3xde
Puzzle-Sudoku_9x9 9 jigsaw 9jde
X-Sudoku_16x16 16 x 4x4xde
Puzzle-Sudoku_16x16 16 jigsaw 16jde
Killer-Sudoku_9x9 9 killer 3x3kde
KINDS
rm -f /tmp/qrt-solo-time.$$
