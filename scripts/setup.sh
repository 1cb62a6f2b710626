#!/usr/bin/env bash
# Installs what the build needs (Debian 12, as root) and builds into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

# EXTRA_PACKAGES adds more (the test script's sanitizer and fuzz builds need
# clang, the package script lintian). desktop-file-utils, appstream and
# dpkg-dev check the installed desktop files and build the Debian package.
# gettext extracts and compiles the message catalogs, wx3.2-i18n holds the
# toolkit's own translations, locales the languages the window tests run in.
# man-db and groff-base render and index the manual pages for the test of the
# command line's page (col comes with man-db). gio and shared-mime-info show
# which desktop entries open a file type; openbox is the window manager the
# installed program is started under once, as on a desktop. libgtk-3-dev:
# the window sets its controls' accessible names through GTK itself;
# at-spi2-core, python3-pyatspi and dbus (dbus-run-session) let the
# accessibility test read the window as a screen reader does.
PACKAGES=(g++ make cmake libwxgtk3.2-dev libgtk-3-dev libgtest-dev xvfb xauth xdotool imagemagick socat
          desktop-file-utils appstream dpkg-dev gettext wx3.2-i18n locales groff-base man-db
          libglib2.0-bin shared-mime-info openbox at-spi2-core python3-pyatspi dbus
          ${EXTRA_PACKAGES:-})
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
fi
# The window tests run in English and Polish as well as in C.
need_locales=()
for l in en_US pl_PL; do
  locale -a 2>/dev/null | grep -qix "$l.utf-\?8" || need_locales+=("$l")
done
for l in "${need_locales[@]}"; do
  echo "Generating the locale $l.UTF-8"
  localedef -i "$l" -f UTF-8 "$l.UTF-8"
done
# SETUP_ONLY=1: only the packages.
[ -n "${SETUP_ONLY:-}" ] && exit 0

# BUILD_DIR, CMAKE_EXTRA and BUILD_TARGET (one or more targets) choose another
# build (the test script uses them for its sanitizer builds, the run script
# builds only what running needs).
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_EXTRA:-} >/dev/null
# shellcheck disable=SC2086  # the target list is split into words on purpose
cmake --build "$BUILD_DIR" -j"$(nproc)" ${BUILD_TARGET:+--target $BUILD_TARGET}
