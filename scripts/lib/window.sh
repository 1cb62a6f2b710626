# Helpers for driving the program's window on an X display as a user would,
# shared by scripts/run.sh, scripts/screenshots.sh and the installed-program
# test. Source this file; it needs xdotool and ImageMagick.

# Waits up to 20 s for the main window and prints its X window id.
main_window() {
  timeout 20 xdotool search --sync --onlyvisible --name '^fotoTEVO3$' | head -n 1
}

# Finds PICTURE (a file) on the screen image SCREEN (a file) and prints
# "X Y ERROR": the top-left corner of the best match and its root-mean-square
# error (0 = the same pixels, 1 = nothing alike). A search of the whole image
# at full size takes ImageMagick over ten seconds, so it first searches both
# at a quarter of their size and then only the spot found, at full size.
# The program shows its pictures without their plain background (the colour
# of their corners): the picture is searched for with the screen's most
# common colour there, then measured with the colour the screen shows
# behind its corner, the button's face under the theme, light or dark.
locate_picture() {
  local screen=$1 picture=$2 work coarse fine cx cy w h x0 y0 fx fy corner face
  work=$(mktemp -d)
  corner=$(convert "$picture" -format '%[pixel:p{0,0}]' info:)
  face=$(convert "$screen" -format %c histogram:info: | sort -rn | head -n 1 |
           sed -n 's/.*\(#[0-9A-Fa-f]\{6\}\).*/\1/p')
  convert "$picture" -fill "${face:-$corner}" -opaque "$corner" "$work/shown.png"
  convert "$screen" -scale 25% "$work/screen.png"
  convert "$work/shown.png" -scale 25% "$work/picture.png"
  # compare answers "<error> (<normalised error>) @ X,Y" on stderr, exiting 1
  # when the images differ at all.
  coarse=$(compare -metric RMSE -subimage-search "$work/screen.png" "$work/picture.png" null: 2>&1 || true)
  read -r cx cy <<<"$(match_corner "$coarse")"
  read -r w h <<<"$(identify -format '%w %h' "$picture")"
  x0=$(( cx * 4 > 8 ? cx * 4 - 8 : 0 ))
  y0=$(( cy * 4 > 8 ? cy * 4 - 8 : 0 ))
  convert "$screen" -crop "$((w + 16))x$((h + 16))+$x0+$y0" +repage "$work/spot.png"
  fine=$(compare -metric RMSE -subimage-search "$work/spot.png" "$work/shown.png" null: 2>&1 || true)
  read -r fx fy <<<"$(match_corner "$fine")"
  face=$(convert "$work/spot.png" -format "%[pixel:p{$((fx + 1)),$((fy + 1))}]" info:)
  convert "$picture" -fill "$face" -opaque "$corner" "$work/shown.png"
  fine=$(compare -metric RMSE -subimage-search "$work/spot.png" "$work/shown.png" null: 2>&1 || true)
  rm -rf "$work"
  read -r fx fy <<<"$(match_corner "$fine")"
  echo "$((x0 + fx)) $((y0 + fy)) $(sed -n 's/.*(\([0-9.e-]*\)).*/\1/p' <<<"$fine")"
}

# "X Y" of a compare answer; "0 0" when it holds no match.
match_corner() {
  local corner
  corner=$(sed -n 's/.*@ \([0-9]*\),\([0-9]*\).*/\1 \2/p' <<<"$1")
  echo "${corner:-0 0}"
}

# Clicks the centre of the button showing PICTURE in WINDOW; fails when the
# picture is not on the window (an error above 0.2: under a dark theme the
# drawing's smoothed edges blend into the dark face, and the error of the
# right spot comes to about 0.15; any other spot is above 0.3).
click_picture() {
  local window=$1 picture=$2 shot x y error w h X Y WIDTH HEIGHT SCREEN
  shot=$(mktemp --suffix=.png)
  import -window "$window" "$shot"
  read -r x y error <<<"$(locate_picture "$shot" "$picture")"
  rm -f "$shot"
  if ! awk -v e="$error" 'BEGIN { exit !(e != "" && e < 0.2) }'; then
    echo "The picture $picture is not on the window (error ${error:-none})." >&2
    return 1
  fi
  read -r w h <<<"$(identify -format '%w %h' "$picture")"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + x + w / 2)) $((Y + y + h / 2)) click 1
}

# Closes the program through its menu "Koniec" > "Zakończ" with the keyboard
# (F10 opens the first menu), so that it ends as when a user quits: the
# settings file is written. Waits up to 10 s for process PID to end. With a
# third argument "discard" the program holds a picture from the camera that
# was not saved: its question whether to give it up is answered Yes.
close_by_menu() {
  local window=$1 pid=$2
  xdotool windowfocus --sync "$window"
  xdotool key F10
  sleep 0.5
  xdotool key Down Return
  if [ "${3:-}" = discard ]; then answer_question_yes || return 1; fi
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}

# Answers Yes to the program's question box (title "PYTANIE"; Yes is its
# default button). Waits up to 5 s for the box.
answer_question_yes() {
  local box
  box=$(timeout 5 xdotool search --sync --onlyvisible --name '^PYTANIE$' | head -n 1)
  [ -n "$box" ] || return 1
  xdotool windowfocus --sync "$box"
  xdotool key Return
}
