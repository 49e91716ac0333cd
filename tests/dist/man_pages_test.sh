#!/usr/bin/env bash
# The manual pages against what the programs print: every command of hadrik-cli's help text is an
# item of its page's COMMANDS with each --option its help line shows; every option hadrik-usi
# offers on "usi" is an item of USI OPTIONS; its XBoard mode (the features it sends on
# "protover 2") has its section, and every XBoard option it offers is an item of XBOARD OPTIONS.
# What the programs print is read afresh, so a new option fails here until its page names it.
#   man_pages_test.sh BIN_DIR MAN_DIR   (MAN_DIR holds NAME.6, or NAME.6.gz as installed)
set -euo pipefail
bin="$1"
man="$2"
status=0

missing() {
  echo "$1" >&2
  status=1
}

page() { if [ -f "$man/$1.6" ]; then cat "$man/$1.6"; else gzip -dc "$man/$1.6.gz"; fi; }

# The tag lines of the items (.TP) of one section of a page, as plain text: the macro name,
# hyphen and font escapes and quotes removed, one item a line.
items() {
  awk -v want="$2" '
    /^\.SH/ { section = $0; sub(/^\.SH[ \t]+/, "", section); gsub(/"/, "", section); next }
    /^\.TP/ { tag = (section == want); next }
    tag { print; tag = 0 }
  ' <(page "$1") | sed -e 's/^\.[A-Z]* *//; s/\\-/-/g; s/\\f[BIRP]//g; s/\\[&%]//g; s/"//g'
}

sections() { page "$1" | sed -n 's/^\.SH[ \t]*//p' | tr -d '"'; }

# hadrik-cli: the help text's command lines ("  COMMAND ARGUMENTS", two spaces in); their
# continuation lines, indented further, describe.
help="$("$bin/hadrik-cli" help)"
cli_items="$(items hadrik-cli COMMANDS)"
while read -r command arguments; do
  item="$(awk -v c="$command" '$1 == c' <<<"$cli_items")"
  if [ -z "$item" ]; then
    missing "hadrik-cli(6) has no item for the command '$command'"
    continue
  fi
  for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$arguments" || true); do
    grep -qw -- "$option" <<<"$item" || missing "hadrik-cli(6): '$command' lacks $option"
  done
done < <(grep -E '^  [a-z-]' <<<"$help")

# hadrik-usi in USI: "option name NAME type ...".
usi_items="$(items hadrik-usi "USI OPTIONS")"
while read -r name; do
  grep -qw -- "$name" <<<"$usi_items" || missing "hadrik-usi(6): USI OPTIONS lacks '$name'"
done < <(printf 'usi\nquit\n' | "$bin/hadrik-usi" | sed -n 's/^option name \(.*\) type .*/\1/p')

# hadrik-usi in XBoard: feature option="NAME -TYPE ...".
features="$(printf 'xboard\nprotover 2\nquit\n' | "$bin/hadrik-usi")"
if grep -q '^feature .*done=1' <<<"$features"; then
  sections hadrik-usi | grep -qx 'XBOARD MODE' || missing "hadrik-usi(6) has no XBOARD MODE section"
  xboard_items="$(items hadrik-usi "XBOARD OPTIONS")"
  while read -r name; do
    grep -qw -- "$name" <<<"$xboard_items" || missing "hadrik-usi(6): XBOARD OPTIONS lacks '$name'"
  done < <(grep '^feature ' <<<"$features" | grep -o 'option="[^"]*"' | sed 's/^option="//; s/ -[a-z].*//')
fi

# Both name 5x5 shogi in plain ASCII in NAME, which the manual's index (apropos) keeps.
for page in hadrik hadrik-cli hadrik-usi; do
  page "$page" | sed -n '/^\.SH NAME/{n;p}' | grep -q '5x5' ||
    missing "$page(6): the NAME line does not say 5x5"
done
exit $status
