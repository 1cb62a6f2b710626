#!/bin/sh
# Fails when the program $1 loads a library of a GUI toolkit: GTK, GDK, X11
# or XCB, or a wx library other than base (wx's GUI libraries are named
# libwx_gtk3u_*). It must load wx base, or the check would look at nothing.
set -u
program=$1
libraries=$(ldd "$program") || { echo "ldd failed on $program" >&2; exit 1; }
status=0
gui=$(printf '%s\n' "$libraries" | grep -E 'lib(gtk|gdk|X11|xcb|wx_gtk|wx_x11)' || true)
if [ -n "$gui" ]; then
  echo "GUI libraries loaded by $program:" >&2
  printf '%s\n' "$gui" >&2
  status=1
fi
if ! printf '%s\n' "$libraries" | grep -q 'libwx_baseu'; then
  echo "$program does not load wx base: is it the engine's program?" >&2
  status=1
fi
[ "$status" -eq 0 ] && echo "$program: wx base only, no GUI libraries"
exit "$status"
