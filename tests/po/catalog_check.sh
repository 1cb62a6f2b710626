#!/usr/bin/env bash
# The message catalogs are complete:
#   tests/po/catalog_check.sh <source folder>
# - po/fototevo3.pot is what po/make_pot.sh extracts from the sources now
#   (the creation date and version lines aside);
# - every catalog of po/LINGUAS, merged with that template, translates every
#   text: nothing untranslated, nothing fuzzy, no entry the sources no longer
#   have, and msgfmt --check accepts it (format strings match).
set -euo pipefail
src=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0

bash "$src/po/make_pot.sh" "$src" "$tmp/fototevo3.pot"
header() { grep -v -e '^"POT-Creation-Date:' -e '^"Project-Id-Version:' "$1"; }
if ! diff -u <(header "$src/po/fototevo3.pot") <(header "$tmp/fototevo3.pot"); then
  echo "FAIL: po/fototevo3.pot is out of date; run: cmake --build build --target pot"
  failed=1
fi

for lang in $(grep -v '^#' "$src/po/LINGUAS"); do
  po="$src/po/$lang.po"
  if ! msgfmt --check -o /dev/null "$po"; then
    echo "FAIL: po/$lang.po: msgfmt --check"
    failed=1
  fi
  msgmerge --quiet -o "$tmp/$lang.po" "$po" "$tmp/fototevo3.pot"
  stats=$(msgfmt --statistics -o /dev/null "$tmp/$lang.po" 2>&1)
  echo "po/$lang.po: $stats"
  obsolete=$(msgattrib --only-obsolete "$tmp/$lang.po" | grep -c '^#~ msgid' || true)
  if [[ $stats == *fuzzy* || $stats == *untranslated* || $obsolete -gt 0 ]]; then
    echo "FAIL: po/$lang.po does not translate the current template exactly" \
         "($obsolete obsolete entries); run: cmake --build build --target update-po, then translate:"
    # Every entry but the first, the header.
    msgattrib --untranslated "$tmp/$lang.po" | awk 'BEGIN { RS = ""; ORS = "\n\n" } NR > 1' | head -40
    msgattrib --only-fuzzy "$tmp/$lang.po" | awk 'BEGIN { RS = ""; ORS = "\n\n" } NR > 1' | head -40
    failed=1
  fi
done
exit $failed
