#!/usr/bin/env bash
# Dumps of the main window, for showing that a change inside the program left
# the window as it was. Takes them from the real window against the simulated
# camera (tests/app/window_dump_gui_test.cpp) in Polish and English, each
# moment as text (every window: class, text, place, size, state) and as a
# screenshot:
#
#   scripts/window_dump.sh OUTDIR [BUILD_DIR]   # OUTDIR/{pl,en}/{start,after-search,foto}.{txt,png}
#   scripts/window_dump.sh --compare OLD NEW    # differences between two OUTDIRs
#
# BUILD_DIR (default build/) is brought up to date first (the test binary,
# the button pictures, the catalogs). --compare prints each text difference
# as a diff and each picture's count of differing pixels; it exits 1 when
# anything differs, 0 when nothing does.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
SCREEN="1280x1024x24"

# The comment above; exit status $1 (0 for --help, 2 for a wrong call).
usage() {
  sed -n '2,/^set /p' "$0" | sed '$d; s/^# \{0,1\}//' >&"$((${1:-2} == 0 ? 1 : 2))"
  exit "${1:-2}"
}

compare_dumps() {
  local old=$1 new=$2 differ=0 name
  [ -d "$old" ] || { echo "no folder $old" >&2; exit 2; }
  [ -d "$new" ] || { echo "no folder $new" >&2; exit 2; }
  while IFS= read -r name; do
    if [ ! -e "$old/$name" ] || [ ! -e "$new/$name" ]; then
      echo "$name: only in $([ -e "$old/$name" ] && echo "$old" || echo "$new")"
      differ=1
    elif [[ "$name" == *.png ]]; then
      local old_size new_size pixels
      old_size=$(identify -format '%wx%h' "$old/$name")
      new_size=$(identify -format '%wx%h' "$new/$name")
      # compare looks for a smaller picture inside a larger one: sizes first.
      if [ "$old_size" != "$new_size" ]; then
        echo "$name: size $old_size, now $new_size"
        differ=1
      # AE: the number of pixels that differ at all (no fuzz).
      elif ! pixels=$(compare -metric AE "$old/$name" "$new/$name" null: 2>&1); then
        echo "$name: $pixels pixels differ"
        differ=1
      fi
    elif ! diff -u --label "$old/$name" --label "$new/$name" "$old/$name" "$new/$name"; then
      differ=1
    fi
  done < <({ (cd "$old" && find . -type f \( -name '*.txt' -o -name '*.png' \))
              (cd "$new" && find . -type f \( -name '*.txt' -o -name '*.png' \)); } |
             sed 's|^\./||' | sort -u)
  if [ "$differ" = 0 ]; then
    echo "the same: $old and $new"
  fi
  return "$differ"
}

take_dumps() {
  local out=$1 build=$2 binary
  [ -f "$build/CMakeCache.txt" ] || { echo "$build is no build folder (run scripts/setup.sh first)" >&2; exit 2; }
  cmake --build "$build" --target app_gui_tests >/dev/null
  binary=$build/tests/app/app_gui_tests
  mkdir -p "$out"
  out=$(cd "$out" && pwd)

  home=$(mktemp -d)
  trap 'rm -rf "$home"' EXIT
  # GTK's caret blinks: a screenshot would catch it on or off.
  mkdir -p "$home/.config/gtk-3.0"
  printf '[Settings]\ngtk-cursor-blink=false\n' >"$home/.config/gtk-3.0/settings.ini"

  local lang dir
  for lang in pl_PL.UTF-8 en_US.UTF-8; do
    dir=$out/${lang%%_*}
    mkdir -p "$dir"
    rm -f "$dir"/*.txt "$dir"/*.png
    echo "== $lang -> $dir"
    env HOME="$home" XDG_CONFIG_HOME="$home/.config" GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 \
        LANG="$lang" LC_ALL= LC_MESSAGES= LANGUAGE= FOTOTEVO3_DUMP_DIR="$dir" \
        timeout 300 xvfb-run -a -s "-screen 0 $SCREEN" \
        "$binary" --gtest_filter=WindowDumpTest.StartCameraFoundAndPhotoPage --gtest_brief=1
    for name in start after-search foto; do
      [ -s "$dir/$name.txt" ] && [ -s "$dir/$name.png" ] ||
        { echo "missing $dir/$name.txt or .png" >&2; exit 1; }
    done
  done
}

case "${1:-}" in
  -h|--help) usage 0 ;;
  --compare)
    [ $# -eq 3 ] || usage
    compare_dumps "$2" "$3"
    ;;
  ""|-*) usage ;;
  *)
    [ $# -le 2 ] || usage
    take_dumps "$1" "${2:-$ROOT/build}"
    ;;
esac
