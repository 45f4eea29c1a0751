#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Validates the desktop entry and the AppStream metainfo with the
# freedesktop tools, checks that the file type makes *.qrt known, and that
# the licence is stated everywhere: COPYING, the metainfo, the package's
# copyright file and the SPDX line of every source file, script and build
# file.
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

# The window class names the program without a version, so that a pinned
# launcher survives an update (app/tools/xvfb-smoke.sh compares it with the
# running program's WM_CLASS).
wmclass="$(sed -n 's/^StartupWMClass=//p' "$src/$id.desktop")"
[ -n "$wmclass" ] || { echo "desktop entry lacks StartupWMClass"; exit 1; }
case "$wmclass" in *[0-9]*) echo "StartupWMClass carries a version: $wmclass"; exit 1 ;; esac
grep -qF "WindowClass = QStringLiteral(\"$wmclass\")" "$src/../app/Startup.h" ||
  { echo "StartupWMClass is not the program's window class"; exit 1; }

# What software centres show: where to read more, report a fault and find
# help; keyboard and mouse; what release 1.01 brought.
for line in '<url type="homepage">' '<url type="bugtracker">' '<url type="help">' \
            '<control>keyboard</control>' '<control>pointing</control>'; do
  grep -qF "$line" "$src/$id.metainfo.xml" || { echo "metainfo lacks: $line"; exit 1; }
done
grep -A1 '<release version="1.01"' "$src/$id.metainfo.xml" | grep -qF '<description>' ||
  { echo "metainfo: release 1.01 without notes"; exit 1; }

# The file type, compiled into a MIME database of its own.
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/mime/packages"
cp "$src/$id.mime.xml" "$tmp/mime/packages/$id.xml"
update-mime-database "$tmp/mime"
grep -qxF '50:application/x-qrt1-sudoku:*.qrt' "$tmp/mime/globs2" || { echo "*.qrt unknown"; exit 1; }
grep -qxF 'application/x-qrt1-sudoku:de.kvell.qrt1' "$tmp/mime/icons" || { echo "no icon"; exit 1; }
grep -q 'Sudoku-Rätsel' "$tmp/mime/application/x-qrt1-sudoku.xml" || { echo "no German comment"; exit 1; }

# The licence: GPL 3 or later, held by the program's maker.
root="$(cd "$src/.." && pwd)"
grep -q '^                    GNU GENERAL PUBLIC LICENSE$' "$root/COPYING" &&
  grep -q '^                       Version 3, 29 June 2007$' "$root/COPYING" ||
  { echo "COPYING is not the GPL 3"; exit 1; }
if [ -f /usr/share/common-licenses/GPL-3 ]; then
  cmp -s /usr/share/common-licenses/GPL-3 "$root/COPYING" || { echo "COPYING differs from GPL-3"; exit 1; }
fi
grep -qxF '  <project_license>GPL-3.0-or-later</project_license>' "$src/$id.metainfo.xml" ||
  { echo "metainfo lacks project_license"; exit 1; }
grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$src/debian/copyright" || { echo "copyright is not machine-readable"; exit 1; }
for line in 'Files: *' 'Copyright: 2026 K+T Kvell' 'License: GPL-3+'; do
  grep -qxF "$line" "$src/debian/copyright" || { echo "copyright lacks: $line"; exit 1; }
done
unlicensed="$(find "$root" \( -path "$root/build*" -o -path "$root/.git" -o -path "$root/fuzz/corpus" \) \
  -prune -o -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.sh' -o -name '*.py' \
  -o -name CMakeLists.txt -o -name '*.cmake' -o -path "$root/scripts/*" \) -print |
  xargs -r grep -L '^\(//\|#\|\.\\"\) SPDX-License-Identifier: GPL-3.0-or-later$' || true)"
[ -z "$unlicensed" ] || { echo "no SPDX line:"; echo "$unlicensed"; exit 1; }
echo "desktop entry, metainfo, file type and licence valid"
