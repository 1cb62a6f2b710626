#!/usr/bin/env bash
# Extracts the program's screen texts into a gettext template:
#   po/make_pot.sh <source folder> <template to write> [version]
# The markers are the functions of link/Translation.h (T, TN), wx's
# wxTRANSLATE for texts kept in tables, and the layout helpers that translate
# their text argument (app/LayoutHelpers.h). The message ids are the Polish
# source texts in UTF-8.
set -euo pipefail
src=$1
out=$2
version=${3:-}
cd "$src"
# Sorted, relative paths: the same sources give the same template anywhere.
mapfile -t files < <(find app cli link service command pictures -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
xgettext --language=C++ --from-code=UTF-8 --no-location --add-location=file \
  --keyword= --keyword=T --keyword=TN:1,2 --keyword=wxTRANSLATE \
  --keyword=Label:2 --keyword=Describe:2 --keyword=ColouredButton:2 \
  --add-comments=TRANSLATORS: --package-name=fototevo3 ${version:+--package-version="$version"} \
  --copyright-holder="the fotoTEVO3 authors" --msgid-bugs-address=kontakt@fototevo3.invalid \
  -o "$out.tmp" "${files[@]}"
mv "$out.tmp" "$out"
