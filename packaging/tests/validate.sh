#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Validates the desktop entry and the AppStream metainfo with the
# freedesktop tools, and checks that the file type makes *.qrt known.
#   validate.sh PACKAGING-SOURCE-FOLDER
set -euo pipefail
src="$1"
id=de.kvell.qrt1

desktop-file-validate "$src/$id.desktop"
appstreamcli validate --no-net --pedantic "$src/$id.metainfo.xml"

# The entry opens one file, in the logic games, with our icon and file type.
for line in 'Exec=qrt1 %f' 'Icon=de.kvell.qrt1' 'Categories=Game;LogicGame;' \
            'MimeType=application/x-qrt1-sudoku;'; do
  grep -qxF "$line" "$src/$id.desktop" || { echo "desktop entry lacks: $line"; exit 1; }
done

# The file type, compiled into a MIME database of its own.
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/mime/packages"
cp "$src/$id.mime.xml" "$tmp/mime/packages/$id.xml"
update-mime-database "$tmp/mime"
grep -qxF '50:application/x-qrt1-sudoku:*.qrt' "$tmp/mime/globs2" || { echo "*.qrt unknown"; exit 1; }
grep -qxF 'application/x-qrt1-sudoku:de.kvell.qrt1' "$tmp/mime/icons" || { echo "no icon"; exit 1; }
grep -q 'Sudoku-Rätsel' "$tmp/mime/application/x-qrt1-sudoku.xml" || { echo "no German comment"; exit 1; }
echo "desktop entry, metainfo and file type valid"
