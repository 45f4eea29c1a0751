#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints every layout (1, 2 and 4 per page, each size, digits and letters,
# with solutions) through "qrt1-cli print" into OUT and renders each page
# with pdftoppm, for looking at them. HOME is pointed into OUT so that the
# pool and the printed-puzzle folder of the user stay untouched.
#   printing/tests/print-sheets.sh BUILD_DIR OUT [DPI]
set -euo pipefail
build="$1"
out="$(realpath -m "$2")"
dpi="${3:-50}"
mkdir -p "$out/home" "$out/pdf" "$out/png"
export HOME="$out/home" QT_QPA_PLATFORM=offscreen
unset XDG_DATA_HOME
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$out/xdg}"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
for per in 1 2 4; do
  for size in 9 12 16; do
    for mode in digits letters; do
      name="p${per}-${size}-${mode}"
      extra=()
      [ "$mode" = letters ] && extra=(--letters)
      "$build/bin/qrt1-cli" print --per-page "$per" --size "$size" --level 2 \
        --solutions "${extra[@]}" --out "$out/pdf/$name.pdf" >/dev/null
      pdftoppm -r "$dpi" -png "$out/pdf/$name.pdf" "$out/png/$name"
      pdftoppm -r "$dpi" -png "$out/pdf/$name (Lösungen).pdf" "$out/png/$name-loesung"
    done
  done
done
ls "$out/png"
