#!/usr/bin/env bash
# The command line's manual page and bash completion: the configured page has
# a NAME line man-db indexes, renders without a groff or man warning, and
# describes every command (under COMMANDS) and every option; the completion,
# sourced into a plain bash without the bash-completion package, registers
# itself and completes commands, option values and options.
# Usage: cli_docs_test.sh <source folder> <build folder>
set -euo pipefail
source_dir=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
page=$build/packaging/fototevo3-cli.1
completion=$source_dir/packaging/fototevo3-cli.bash-completion
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$page" ] || fail "no $page (build the target packaging_files)"

echo "== the manual page"
name=$(lexgrog "$page") || fail "lexgrog found no NAME line: $name"
[[ $name == *'"fototevo3-cli - '?* ]] || fail "lexgrog printed: $name"

# man -l reads the file itself, so a system whose dpkg leaves out
# /usr/share/man (path-exclude) still renders it.
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man --warnings: $warnings"

# Wide enough that no entry's first line is broken; col -bx drops the bold
# and the tabs.
text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E ascii -l "$page" 2>/dev/null | col -bx)
commands=$(sed -n '/^COMMANDS$/,/^OPTIONS$/p' <<<"$text")
for command in detect info ls get import capture rm clock set restore-defaults; do
  grep -qE "^ +$command( |\$)" <<<"$commands" || fail "no entry for the command '$command'"
done
for option in --port --speed --dev-dir --lock-dir --retries --json --quiet --verbose --log-file --help --version \
              -R -o --raw-as --force --no-recurse --delete-after --mode --yes --sync --set; do
  grep -qE "^ +$option( |\$)" <<<"$text" || fail "no entry for the option '$option'"
done
for value in mini-jpg jpg bmp raw; do
  grep -qw -- "$value" <<<"$text" || fail "the form '$value' of --raw-as is not named"
done
for status in 0 1 2 3 130 143; do
  sed -n '/^EXIT STATUS$/,/^[A-Z]/p' <<<"$text" | grep -qE "^ +$status( |\$)" ||
    fail "exit status $status is not described"
done

echo "== the bash completion"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/pictures" "$tmp/photos"
touch "$tmp/picture-notes"

# Each case: the command line up to the cursor, then the completions expected
# (sorted, space separated). A line ending in a space completes an empty word.
cases=(
  'fototevo3-cli im|import'
  'fototevo3-cli --|-- --dev-dir --help --json --lock-dir --log-file --port --quiet --retries --speed --verbose --version'
  'fototevo3-cli --port 2 --json i|import info'
  'fototevo3-cli --dev-dir /tmp c|capture clock'
  'fototevo3-cli get --raw-as |bmp jpg mini-jpg raw'
  'fototevo3-cli --raw-as = m|mini-jpg'
  'fototevo3-cli --speed 1|115200 1200 19200'
  'fototevo3-cli set |alias brightness colour contrast flag flags speed'
  'fototevo3-cli set speed 9|9600'
  'fototevo3-cli set flag Flash o|off on'
  'fototevo3-cli clock --s|--set --speed --sync'
  'fototevo3-cli clock --set 2|'
  'fototevo3-cli ls -|-- --dev-dir --help --json --lock-dir --log-file --port --quiet --retries --speed --verbose --version -R'
  'fototevo3-cli rm /DCIM/ --y|--yes'
  'fototevo3-cli import / --de|--delete-after --dev-dir'
  'fototevo3-cli import / -o p|photos pictures'
  'fototevo3-cli --log-file pic|picture-notes pictures'
)
# shellcheck disable=SC2016  # expanded by the inner bash
out=$(cd "$tmp" && bash --norc --noprofile -c '
  set -u
  source "$1" || exit 1
  shift
  complete -p fototevo3-cli
  for line in "$@"; do
    read -ra COMP_WORDS <<<"$line"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line COMP_POINT=${#line}
    COMPREPLY=()
    _fototevo3_cli
    echo "$(printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort | xargs)"
  done' _ "$completion" "${cases[@]%%|*}") || fail "the completion failed in bash: $out"

mapfile -t got <<<"$out"
[[ ${got[0]} == "complete -F _fototevo3_cli fototevo3-cli" ]] || fail "registered as: ${got[0]}"
for i in "${!cases[@]}"; do
  line=${cases[i]%%|*} want=${cases[i]#*|}
  [[ ${got[i + 1]} == "$want" ]] || fail "'$line' completed to '${got[i + 1]}', expected '$want'"
done
echo "PASS"
