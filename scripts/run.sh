#!/usr/bin/env bash
# Installs, builds and runs fotoTEVO3 from build/ (a portable folder: the
# pictures, tevoset.ini and ports/ are there). Only the program, the simulated
# camera and the pictures are built, not the tests. Without a camera the
# simulated camera is linked as port 1. Without a display the program runs
# under Xvfb: the search button is found on the window and pressed, and once
# the camera has been found a screenshot is saved and the program is closed
# through its menu.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_TARGET="fototevo3 tevo3-sim icons" scripts/setup.sh
source scripts/lib/window.sh
cd "${BUILD_DIR:-build}"
mkdir -p ports

sim_pid=""
xvfb_pid=""
cleanup() {
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

if [ -z "${FOTOTEVO3_NO_SIM:-}" ]; then
  ./tevo3-sim --link-dir . --port 1 --verbose >/dev/null 2>sim.log &
  sim_pid=$!
  for _ in $(seq 50); do [ -e ports/com1 ] && break; sleep 0.1; done
  echo "Simulated camera linked as port 1 (build/ports/com1); its traffic goes to build/sim.log"
fi

if [ -n "${DISPLAY:-}" ] && xdotool getdisplaygeometry >/dev/null 2>&1; then
  ./fototevo3
  exit 0
fi

# Headless: a virtual display of our own.
export DISPLAY=:$((90 + RANDOM % 100))
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
./fototevo3 &
app_pid=$!
window=$(main_window)
sleep 1

click_picture "$window" Ikony/satellite-connection.bmp

found=0
for _ in $(seq 150); do
  if grep -q 'ATO' sim.log 2>/dev/null; then found=1; break; fi
  sleep 0.2
done
sleep 4   # the clock fields fill at the first 3-second refresh
import -window root screenshot.png
if [ "$found" = 1 ]; then
  echo "The program found the simulated camera."
else
  echo "The camera was not reported found within 30 s."
fi
echo "Screenshot: $(pwd)/screenshot.png"
if close_by_menu "$window" "$app_pid"; then
  echo "The program was closed."
else
  echo "The program did not close through its menu; stopping it."
  kill "$app_pid" 2>/dev/null || true
fi
wait "$app_pid" 2>/dev/null || true
