#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with CPack, checks its contents list, its
# control fields and that it has no maintainer scripts, lets lintian check
# it (when installed: no error, no warning), then unpacks it with
# dpkg-deb -x and runs the programs from the unpacked tree.
#   deb.sh BUILD-FOLDER
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FEHLER: $*"; exit 1; }

(cd "$tmp" && cpack --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1) || {
  cat "$tmp/cpack.log"; fail "cpack"; }
deb="$(ls "$tmp"/out/qrt1_*.deb)"

# The files, without folders. Seed pool files beyond the first may come.
# The list is read from a file: "grep -q" on a pipe would stop dpkg-deb
# early (a broken pipe, which pipefail counts as a failure).
dpkg-deb -c "$deb" > "$tmp/list"
awk '{print $6}' "$tmp/list" | grep -v '/$' |
  grep -v '^\./usr/share/qrt1/QRT1_.*\.sgp$' | sort > "$tmp/contents"
sort > "$tmp/expected" <<'LIST'
./usr/games/qrt1
./usr/games/qrt1-cli
./usr/share/applications/de.kvell.qrt1.desktop
./usr/share/doc/qrt1/changelog.gz
./usr/share/doc/qrt1/copyright
./usr/share/icons/hicolor/128x128/apps/de.kvell.qrt1.png
./usr/share/icons/hicolor/16x16/apps/de.kvell.qrt1.png
./usr/share/icons/hicolor/32x32/apps/de.kvell.qrt1.png
./usr/share/icons/hicolor/48x48/apps/de.kvell.qrt1.png
./usr/share/icons/hicolor/64x64/apps/de.kvell.qrt1.png
./usr/share/icons/hicolor/scalable/apps/de.kvell.qrt1.svg
./usr/share/icons/hicolor/scalable/mimetypes/application-x-qrt1-sudoku.svg
./usr/share/man/de/man6/qrt1-cli.6.gz
./usr/share/man/de/man6/qrt1.6.gz
./usr/share/man/man6/qrt1-cli.6.gz
./usr/share/man/man6/qrt1.6.gz
./usr/share/metainfo/de.kvell.qrt1.metainfo.xml
./usr/share/mime/packages/de.kvell.qrt1.xml
./usr/share/qrt1/QRT1_Main.hlp
LIST
diff -u "$tmp/expected" "$tmp/contents" || fail "Inhalt des Pakets"
grep -q ' \./usr/share/qrt1/QRT1_Main\.sgp$' "$tmp/list" || fail "Grundvorrat fehlt"

# Control: name, section, and the libraries found by dpkg-shlibdeps.
[ "$(dpkg-deb -f "$deb" Package)" = qrt1 ] || fail "Package"
[ "$(dpkg-deb -f "$deb" Version)" = 1.01 ] || fail "Version"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "Section"
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libqt6printsupport6; do
  [[ "$depends" == *"$lib "* || "$depends" == *"$lib,"* || "$depends" == *"$lib" ]] ||
    fail "Depends ohne $lib: $depends"
done
# Qt's German dialog texts: wanted, but the program runs without them.
[[ "$depends" != *qt6-translations-l10n* ]] || fail "qt6-translations-l10n in Depends"
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-translations-l10n ] ||
  fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"
# The description in English, as Debian's package lists are; it says that
# the program speaks German.
description="$(dpkg-deb -f "$deb" Description)"
LC_ALL=C grep -q '[^ -~]' <<<"$description" && fail "Description nicht in ASCII-Englisch: $description"
grep -q 'Sudoku puzzles' <<<"$description" && grep -q 'The user interface is German\.' <<<"$description" ||
  fail "Description: $description"
# The PNG icons have the size of their folder.
dpkg-deb -x "$deb" "$tmp/icons"
for size in 16 32 48 64 128; do
  file "$tmp/icons/usr/share/icons/hicolor/${size}x${size}/apps/de.kvell.qrt1.png" |
    grep -q "PNG image data, $size x $size, 8-bit/color RGBA" || fail "Symbol ${size}x${size}"
done
[[ "$(dpkg-deb -f "$deb" Maintainer)" =~ ^K\+T\ Kvell\ \<[^@\>]+@[^@\>]+\>$ ]] ||
  fail "Maintainer: $(dpkg-deb -f "$deb" Maintainer)"
mkdir "$tmp/control"
dpkg-deb -e "$deb" "$tmp/control"
extra="$(ls "$tmp/control" | grep -vx -e control -e md5sums || true)"
[ -z "$extra" ] || fail "Betreuerskripte: $extra"

# Debian's checks: no error and no warning; the remaining notes are shown.
if command -v lintian >/dev/null 2>&1; then
  lintian --display-info --fail-on error,warning "$deb" >"$tmp/lintian.log" 2>&1 || {
    cat "$tmp/lintian.log"; fail "lintian"; }
  sed 's/^/lintian: /' "$tmp/lintian.log"
else
  echo "lintian not installed: skipped"
fi

dpkg-deb -x "$deb" "$tmp/x"
"$here/check-installed.sh" "$tmp/x/usr" games
echo "package $(basename "$deb"): contents, control and programs checked"
