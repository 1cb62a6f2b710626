#!/usr/bin/env bash
# Builds the Debian package into build-package/ (fototevo3_<version>_<arch>.deb)
# and checks it with lintian; fails when lintian reports an error. Installs
# what it needs (Debian 12, as root). The binaries are built with Debian's
# hardening flags (dpkg-buildflags) and without the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build-package

SETUP_ONLY=1 EXTRA_PACKAGES=lintian scripts/setup.sh
# The compiler and linker flags are read at the first configure only.
rm -f "$BUILD_DIR/CMakeCache.txt"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DFOTOTEVO3_TESTS=OFF >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"

rm -f "$BUILD_DIR"/fototevo3_*.deb
(cd "$BUILD_DIR" && cpack -G DEB >/dev/null)
deb=$(ls "$BUILD_DIR"/fototevo3_*.deb)
echo "Package: $deb"
dpkg-deb --field "$deb" Package Version Architecture Section Maintainer Depends

# lintian refuses nothing as root but says so; its verdict is in the exit status.
echo "lintian:"
lintian --fail-on error --display-info "$deb" 2>&1 | grep -v 'running with root privileges' || true
lintian --fail-on error "$deb" >/dev/null 2>&1 || { echo "lintian reports errors."; exit 1; }
echo "lintian reports no errors."
