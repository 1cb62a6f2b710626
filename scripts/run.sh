#!/usr/bin/env bash
# Installs, builds and runs fotoTEVO3 from build/. Without a camera the
# simulated camera is linked as port 1. Without a display the program runs
# under Xvfb: the search button is pressed, and once the camera has been found
# a screenshot is saved and the program is closed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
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
export GSETTINGS_BACKEND=memory
./fototevo3 &
app_pid=$!
window=$(xdotool search --sync --onlyvisible --name '^fotoTEVO3$' | head -n 1)
sleep 1

# The search button is the first control of the first column of page "Ustawienia".
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 40)) $((Y + 80)) click 1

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
# Close the program through its menu "Koniec" > "Zakończ", as a user would.
xdotool mousemove $((X + 28)) $((Y + 12)) click 1
sleep 0.7
xdotool mousemove $((X + 45)) $((Y + 42)) click 1
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
echo "The program was closed."
