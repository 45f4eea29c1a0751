#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages keep up with the programs: every option that `qrt1 --help`
# and `qrt1-cli --help` list, every command of qrt1-cli and every option
# that `qrt1-cli COMMAND --help` names is described in the German and in the
# English page. A command has a section ".SS NAME" of its own, and its
# options are entries (.B, .BI, .BR lines) in that section. Pages may
# describe more than the help lists.
#   manpages.sh BIN-FOLDER MAN-SOURCE-FOLDER
set -euo pipefail
bin="$1"
man="$2"
tmp="$(mktemp)"
trap 'rm -f "$tmp"' EXIT
status=0
missing() { echo "FEHLER: $1: $2 fehlt"; status=1; }

# A page as plain text: \- becomes -, font changes and \~ go.
plain() { sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/\\~/ /g' "$1"; }
# The options named in a help text: -x and --name (--help aside from commands).
options() { grep -oE '(^|[][ ,|])--?[a-zA-Z][a-zA-Z-]*' | sed -E 's/^[][ ,|]//' | sort -u; }
# Is OPTION an entry of the text on stdin?
has_entry() {
  grep -E '^\.B[IR]? ' | grep -E "(^\.B[IR]? |[ \"|[])$(printf '%s' "$1" | sed 's/[.]/\\./g')([] \",|=]|$)" >/dev/null
}
# The section ".SS NAME" of a page, up to the next .SS or .SH.
section() {
  awk -v name="$2" '
    /^\.S[SH] / { inside = ($1 == ".SS" && $2 == name) ; if (inside) found = 1; next }
    inside { print }
    END { if (!found) exit 1 }' "$1"
}

for lang in de en; do
  suffix=$([ "$lang" = de ] && echo .de.6 || echo .6)

  # qrt1: its options.
  page="$man/qrt1$suffix"
  text="$(plain "$page")"
  for opt in $("$bin/qrt1" --help | grep -E '^ +-' | options); do
    has_entry "$opt" <<<"$text" || missing "qrt1$suffix" "Option $opt"
  done

  # qrt1-cli: its options, its commands and each command's options.
  page="$man/qrt1-cli$suffix"
  plain "$page" >"$tmp"
  text="$(cat "$tmp")"
  for opt in $("$bin/qrt1-cli" --help | grep -E '^ +-' | options); do
    has_entry "$opt" <<<"$text" || missing "qrt1-cli$suffix" "Option $opt"
  done
  commands=$("$bin/qrt1-cli" --help | sed -n -E 's/^  qrt1-cli ([a-z][a-z-]*).*/\1/p')
  [ -n "$commands" ] || { echo "FEHLER: qrt1-cli --help nennt keine Befehle"; exit 1; }
  for command in $commands; do
    if ! body="$(section "$tmp" "$command")"; then
      missing "qrt1-cli$suffix" "Befehl $command"
      continue
    fi
    for opt in $("$bin/qrt1-cli" "$command" --help | options | grep -vx -e --help -e -h); do
      has_entry "$opt" <<<"$body" || missing "qrt1-cli$suffix" "Option $opt von $command"
    done
  done
done
[ $status -eq 0 ] && echo "manual pages describe every command and option of the help"
exit $status
