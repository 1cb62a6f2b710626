#!/usr/bin/env bash
# Makes the screenshots of the user guide (doc/ustawienia.png, doc/foto.png)
# from the real window against the simulated camera, on a virtual display of
# its own, so that they show the program as it is:
#   "Ustawienia": the search button pressed and the camera found;
#   "Foto": the FOTO button pressed and a photo taken with the camera button.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD_TARGET="fototevo3 tevo3-sim icons" scripts/setup.sh >/dev/null
source scripts/lib/window.sh

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A portable folder of its own, so that no remembered settings change the pictures.
ln -s "$ROOT/build/Ikony" "$work/Ikony"
mkdir "$work/home"
export DISPLAY=:$((90 + RANDOM % 100))
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
sleep 1
export HOME=$work/home GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
# The guide shows the window in its own language, Polish.
export LC_ALL= LANGUAGE= LANG=pl_PL.UTF-8
cd "$work"
"$ROOT/build/tevo3-sim" --link-dir . --port 1 >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -e ports/com1 ] && break; sleep 0.1; done
"$ROOT/build/fototevo3" --log-file trace.log &
app_pid=$!
pids+=("$app_pid")
window=$(main_window)
sleep 1

# Waits until the program has stopped talking to the camera: the trace has
# not grown for a second and a half (at most 30 s).
wait_quiet() {
  local size=-1 still=0
  for _ in $(seq 300); do
    local now
    now=$(stat -c %s trace.log 2>/dev/null || echo 0)
    if [ "$now" = "$size" ]; then still=$((still + 1)); else still=0; size=$now; fi
    [ "$still" -ge 15 ] && return 0
    sleep 0.1
  done
}

# Presses the button right under PICTURE (a heading's picture): the first
# framed area below it, found by its border in the window's pixels.
click_below_picture() {
  local picture=$1 shot x y error w h column top bottom X Y WIDTH HEIGHT SCREEN
  shot=$work/below.png
  import -window "$window" "$shot"
  read -r x y error <<<"$(locate_picture "$shot" "$picture")"
  read -r w h <<<"$(identify -format '%w %h' "$picture")"
  column=$((x + w / 2))
  # Grey levels of the pixel column under the picture; a border is darker than 220.
  read -r top bottom <<<"$(convert "$shot" -crop "1x120+$column+$((y + h))" +repage \
      -colorspace gray -depth 8 txt:- |
    awk -F'[ ,:()]+' 'NR > 1 && $4 < 220 { if (top == "") top = $2; else if ($2 > top + 5) { print top, $2; exit } }')"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + column)) $((Y + y + h + (top + bottom) / 2)) click 1
}

shoot() {
  import -window "$window" "$work/shot.png"
  convert "$work/shot.png" -strip -define png:compression-level=9 "$ROOT/doc/$1"
  echo "doc/$1"
}

click_picture "$window" Ikony/satellite-connection.bmp
for _ in $(seq 150); do grep -q 'log: SUKCES' trace.log 2>/dev/null && break; sleep 0.2; done
wait_quiet
sleep 3.5   # the clock fields fill at the first 3-second refresh
shoot ustawienia.png

click_below_picture Ikony/folder_image.BMP
wait_quiet
click_picture "$window" Ikony/wykonaj_zdjecie48.bmp
wait_quiet
shoot foto.png

# The photo was not saved: the program asks before it gives it up.
close_by_menu "$window" "$app_pid" discard
