#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the package that scripts/package built: its programs were compiled
# with the flags of dpkg-buildflags (as the compiler recorded them in the
# debug information: optimisation, stack guards, -g), are hardened (position independent, stack guards,
# checked buffer functions, relocations bound at start and read-only), carry
# no debug information themselves but a link to it, and the -dbgsym package
# holds that debug information under the programs' build IDs.
#   deb-flags.sh PACKAGE-FOLDER   (with qrt1_*.deb and qrt1-dbgsym_*.ddeb)
set -euo pipefail
dir="$(cd "$1" && pwd)"
src="$(cd "$(dirname "$0")/../.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FEHLER: $*"; exit 1; }

deb="$(ls "$dir"/qrt1_*.deb)"
ddeb="$(ls "$dir"/qrt1-dbgsym_*.ddeb)" || fail "kein -dbgsym-Paket"
dpkg-deb -x "$deb" "$tmp/deb"
dpkg-deb -x "$ddeb" "$tmp/ddeb"
[ "$(dpkg-deb -f "$ddeb" Package)" = qrt1-dbgsym ] || fail "Paketname des -dbgsym-Pakets"
[[ "$(dpkg-deb -f "$ddeb" Depends)" == "qrt1 (= $(dpkg-deb -f "$deb" Version))" ]] ||
  fail "-dbgsym hängt nicht an dieser Version: $(dpkg-deb -f "$ddeb" Depends)"

# The optimisation and code-generation flags dpkg-buildflags gives here.
want=()
for flag in $(cd "$src" && DEB_BUILD_MAINT_OPTIONS="${DEB_BUILD_MAINT_OPTIONS:-hardening=+all}" \
                dpkg-buildflags --get CXXFLAGS); do
  case "$flag" in -O* | -fstack-* | -g) want+=("$flag") ;; esac
done

for program in qrt1 qrt1-cli; do
  bin="$tmp/deb/usr/games/$program"
  [ -f "$bin" ] || fail "$program fehlt"
  # Each listing is read whole before it is searched (grep -q would end
  # the pipe early).
  sections="$(readelf -SW "$bin")"
  header="$(readelf -h "$bin")"
  segments="$(readelf -lW "$bin")"
  dynamic="$(readelf -d "$bin")"
  symbols="$(readelf --dyn-syms -W "$bin")"
  grep -q '\.debug_info' <<<"$sections" && fail "$program trägt noch Debug-Informationen"
  grep -q '\.gnu_debuglink' <<<"$sections" || fail "$program ohne Verweis auf seine Debug-Informationen"
  grep -q 'Type: *DYN' <<<"$header" || fail "$program ist nicht positionsunabhängig"
  grep -q 'GNU_RELRO' <<<"$segments" || fail "$program ohne RELRO"
  grep -q 'BIND_NOW\|FLAGS_1.*NOW' <<<"$dynamic" || fail "$program ohne BIND_NOW"
  grep -q '__stack_chk_fail' <<<"$symbols" || fail "$program ohne Stapelschutz"
  grep -q '__[a-z_]*_chk@' <<<"$symbols" || fail "$program ohne geprüfte Pufferfunktionen"
  id="$(readelf -n "$bin" | sed -n 's/.*Build ID: *\([0-9a-f]*\).*/\1/p')"
  [ -n "$id" ] || fail "$program ohne Build-ID"
  debug="$tmp/ddeb/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug"
  [ -f "$debug" ] || fail "Debug-Informationen von $program fehlen im -dbgsym-Paket"
  # What the compiler recorded of each translation unit's flags.
  producers="$(readelf -p .debug_str "$debug" 2>/dev/null | sed -n 's/.*\(GNU C++.*\)/\1/p' | sort -u)"
  [ -n "$producers" ] || fail "$program: keine Angabe des Compilers"
  while read -r producer; do
    for flag in "${want[@]}"; do
      [[ " $producer " == *" $flag "* ]] || fail "$program nicht mit $flag übersetzt: $producer"
    done
    [[ " $producer " == *" -O3 "* ]] && fail "$program mit -O3 statt der Stufe von dpkg-buildflags übersetzt"
  done <<<"$producers"
done
echo "package $(basename "$deb"): flags of dpkg-buildflags, hardened, debug symbols in $(basename "$ddeb")"
