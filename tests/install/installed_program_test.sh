#!/usr/bin/env bash
# The program as a user gets it from `cmake --install`: installed into a
# temporary prefix and started from an empty folder with an empty home (no
# XDG_CONFIG_HOME), it shows its button pictures, finds the simulated camera
# linked through its configuration folder, writes tevoset.ini there when
# closed through its menu, writes nothing into the start folder, and traces
# the search into --log-file. The installed desktop entry and AppStream file
# validate, --version and --help (in the environment's language) answer
# without a display, and under an English
# environment the program finds its installed English catalog. The command
# line answers --version without a display, with its manual page and bash
# completion beside it.
# Usage: installed_program_test.sh <build folder> <source folder> <version>
set -euo pipefail
build=$1
source_dir=$2
version=$3
source "$source_dir/scripts/lib/window.sh"

tmp=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

echo "== --version without a display"
out=$(env -u DISPLAY "$prefix/bin/fototevo3" --version) || fail "--version exited with $?"
[ "$out" = "fototevo3 $version" ] || fail "--version printed '$out'"

echo "== --help in the environment's language, without a display"
# The catalogs are found from bin/ before the toolkit starts; no language
# named is Polish, the program's own language.
for case in "pl_PL.UTF-8|Użycie: fototevo3 [OPCJE] [PLIK]" "C|Użycie: fototevo3 [OPCJE] [PLIK]" \
            "en_US.UTF-8|Usage: fototevo3 [OPTIONS] [FILE]"; do
  lang=${case%%|*} first=${case#*|}
  out=$(env -u DISPLAY -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$lang" "$prefix/bin/fototevo3" --help) ||
    fail "--help under $lang exited with $?"
  [ "$(head -1 <<<"$out")" = "$first" ] || fail "--help under $lang began '$(head -1 <<<"$out")'"
  [[ "$out" == *"fotoTEVO3 $version"* ]] || fail "--help under $lang does not name version $version"
done

echo "== desktop entry and AppStream metadata"
desktop-file-validate "$prefix"/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >/dev/null ||
  fail "appstreamcli validate: $(appstreamcli validate --no-net "$prefix"/share/metainfo/*.xml)"
# A file manager's "Open with" offers the program for the picture types it
# shows (an entry counts only when its program is on the PATH).
update-desktop-database "$prefix/share/applications" || fail "update-desktop-database"
for type in image/jpeg image/png image/bmp; do
  apps=$(PATH="$prefix/bin:$PATH" XDG_DATA_HOME=$tmp/no-data XDG_DATA_DIRS="$prefix/share:/usr/share" gio mime "$type")
  grep -qx $'\tio.github.fototevo3.desktop' <<<"$apps" || fail "gio mime $type does not list the program: $apps"
done
for size in 48x48 64x64 128x128 256x256; do
  [ "$(identify -format '%wx%h' "$prefix/share/icons/hicolor/$size/apps/fototevo3.png")" = "$size" ] ||
    fail "icon $size"
done

echo "== the installed program from an empty folder"
if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:$((200 + RANDOM % 300))
  Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
fi
start=$tmp/start home=$tmp/home
mkdir "$start" "$home"
config=$home/.config/fototevo3
# The checks read the device log's Polish lines: the program's own language,
# whatever the language of the machine running the test.
run_env=(env -u XDG_CONFIG_HOME HOME="$home" GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
         LC_ALL= LANGUAGE= LANG=C.UTF-8)

"${run_env[@]}" "$prefix/bin/tevo3-sim" --link-dir "$config" --port 1 >/dev/null 2>"$tmp/sim.log" &
pids+=($!)
for _ in $(seq 50); do [ -e "$config/ports/com1" ] && break; sleep 0.1; done
[ -e "$config/ports/com1" ] || fail "the simulated camera made no link"

(cd "$start" && exec "${run_env[@]}" "$prefix/bin/fototevo3" --log-file "$tmp/trace.log" \
   2>"$tmp/program.err") &
app_pid=$!
pids+=("$app_pid")
window=$(main_window)
[ -n "$window" ] || fail "no window"
sleep 1

# The search button shows its picture: it is found on the window, and the
# spot holds more than the button's face.
import -window "$window" "$tmp/window.png"
picture=$prefix/share/fototevo3/Ikony/satellite-connection.bmp
read -r x y error <<<"$(locate_picture "$tmp/window.png" "$picture")"
awk -v e="$error" 'BEGIN { exit !(e != "" && e < 0.1) }' ||
  fail "the search button's picture is not on the window (error $error)"
colours=$(convert "$tmp/window.png" -crop "48x48+$x+$y" -format %k info:)
[ "$colours" -gt 20 ] || fail "the search button holds $colours colours"

click_picture "$window" "$picture"
for _ in $(seq 150); do grep -q 'log: SUKCES' "$tmp/trace.log" 2>/dev/null && break; sleep 0.2; done
grep -q 'log: SUKCES' "$tmp/trace.log" || fail "the camera was not found: $(cat "$tmp/trace.log")"
grep -q -- '-> +++' "$tmp/trace.log" || fail "no probe in the trace"
grep -q -- '<- OK' "$tmp/trace.log" || fail "no answer in the trace"
sleep 1  # the identity read after the search

close_by_menu "$window" "$app_pid" || fail "the program did not close through its menu"
settings=$(cat "$config/tevoset.ini" 2>/dev/null) || fail "no $config/tevoset.ini"
[[ "$settings" == ">com 1"$'\n'">baud 7"* ]] || fail "tevoset.ini holds: $settings"
[ -z "$(ls -A "$start")" ] || fail "written into the start folder: $(ls -A "$start")"
if grep -qi '^fototevo3:' "$tmp/program.err"; then fail "the program said: $(cat "$tmp/program.err")"; fi

echo "== a picture named on the command line, without a camera"
# A magenta picture, given by a name relative to the folder the program is
# started in: the window comes up on the page "Foto" with the picture shown.
pictures=$tmp/pictures
mkdir "$pictures"
convert -size 160x120 xc:'#ff00ff' "$pictures/Kwiat.png"
(cd "$pictures" && exec "${run_env[@]}" "$prefix/bin/fototevo3" Kwiat.png 2>>"$tmp/program.err") &
file_pid=$!
pids+=("$file_pid")
window=$(main_window)
[ -n "$window" ] || fail "no window for the picture"
magenta=0
for _ in $(seq 50); do
  import -window "$window" "$tmp/picture-window.png"
  magenta=$(convert "$tmp/picture-window.png" -fill black +opaque '#ff00ff' -fill white -opaque '#ff00ff' \
              -format '%[fx:int(mean*w*h+0.5)]' info:)
  [ "$magenta" -ge $((160 * 120 * 9 / 10)) ] && break
  sleep 0.2
done
[ "$magenta" -ge $((160 * 120 * 9 / 10)) ] || fail "the picture is not shown: $magenta magenta pixels"
kill "$file_pid"
wait "$file_pid" 2>/dev/null || true

echo "== the installed English catalog"
[ -f "$prefix/share/locale/en/LC_MESSAGES/fototevo3.mo" ] || fail "no share/locale/en/LC_MESSAGES/fototevo3.mo"
(cd "$start" && exec "${run_env[@]}" LANG=en_US.UTF-8 "$prefix/bin/fototevo3" --log-file "$tmp/en.log" \
   2>>"$tmp/program.err") &
en_pid=$!
pids+=("$en_pid")
for _ in $(seq 100); do grep -q 'window language:' "$tmp/en.log" 2>/dev/null && break; sleep 0.1; done
grep -q 'window language: en$' "$tmp/en.log" ||
  fail "the installed program did not load its English catalog: $(cat "$tmp/en.log" 2>/dev/null)"
kill "$en_pid"
wait "$en_pid" 2>/dev/null || true

echo "== under a window manager, without a word from GTK"
# A window manager that tells the frame around windows makes the toolkit
# defer the first show; nothing may be said on stderr then either.
# Now and then openbox fails to open a display just made: it is tried again.
for _ in 1 2 3; do
  openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
  wm=$!
  pids+=("$wm")
  for _ in $(seq 100); do
    xdotool get_num_desktops >/dev/null 2>&1 && break 2
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
done
xdotool get_num_desktops >/dev/null 2>&1 || fail "the window manager did not start: $(cat "$tmp/openbox.log")"
(cd "$pictures" && exec "${run_env[@]}" "$prefix/bin/fototevo3" Kwiat.png 2>"$tmp/wm.err") &
wm_pid=$!
pids+=("$wm_pid")
[ -n "$(main_window)" ] || fail "no window under the window manager"
sleep 2  # the page "Foto" and the picture
kill "$wm_pid"
wait "$wm_pid" 2>/dev/null || true
if grep -q 'Gtk-' "$tmp/wm.err"; then fail "GTK said: $(cat "$tmp/wm.err")"; fi

echo "== the installed command line"
out=$(cd "$start" && env -u DISPLAY "${run_env[@]}" "$prefix/bin/fototevo3-cli" --version) ||
  fail "fototevo3-cli --version exited with $?"
[[ "$out" == *"$version"* ]] || fail "fototevo3-cli --version printed '$out'"
[ -z "$(ls -A "$start")" ] || fail "fototevo3-cli wrote into the start folder: $(ls -A "$start")"
[ -f "$prefix/share/man/man1/fototevo3-cli.1.gz" ] || fail "no share/man/man1/fototevo3-cli.1.gz"
[ -f "$prefix/share/bash-completion/completions/fototevo3-cli" ] ||
  fail "no share/bash-completion/completions/fototevo3-cli"
echo "PASS"
