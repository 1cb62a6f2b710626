#!/usr/bin/env bash
# Installs, builds and runs the whole test suite headless under Xvfb, then the
# sanitizer builds:
#   build/       the suite as shipped (g++), including a short fault soak,
#                the installed program (cmake --install into a temporary
#                prefix, run from an empty folder with an empty HOME) and the
#                window read through at-spi as a screen reader reads it (its
#                own session bus, the accessibility bridge on);
#   build-asan/  the whole suite again under AddressSanitizer and
#                UndefinedBehaviorSanitizer (clang), with each fuzz target
#                run for a few seconds;
#   build-tsan/  the receive-thread tests and the end-to-end tests against the
#                simulated camera under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
SANITIZER_PACKAGES="clang libclang-rt-14-dev llvm"

EXTRA_PACKAGES="$SANITIZER_PACKAGES" scripts/setup.sh

export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
HOME=$(mktemp -d)
export HOME
XVFB=(xvfb-run -a -s "-screen 0 1280x1024x24")
# Tests without a window (and the soak, on a display of its own) run beside
# the window tests, which take the one display in turn (CTest's resource lock
# "display"). One more than the processors: most tests wait on the line.
JOBS=$(( $(nproc) + 1 ))

echo "== test suite"
(cd build && "${XVFB[@]}" ctest -j"$JOBS" --output-on-failure --timeout 300)

echo "== test suite under AddressSanitizer and UndefinedBehaviorSanitizer, fuzz targets"
BUILD_DIR=build-asan \
  CMAKE_EXTRA="-DCMAKE_CXX_COMPILER=clang++ -DFOTOTEVO3_FUZZ=ON" scripts/setup.sh
(cd build-asan &&
  LSAN_OPTIONS="suppressions=$ROOT/tests/sanitizers/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  "${XVFB[@]}" ctest -j"$JOBS" --output-on-failure --timeout 600)

# GTK, glib and fontconfig are not instrumented: their own threads (font
# loading, the gio worker pool) would be reported through the allocator and
# string interceptors, so only accesses from our code are checked.
echo "== receive-thread and end-to-end tests under ThreadSanitizer"
BUILD_DIR=build-tsan CMAKE_EXTRA="-DFOTOTEVO3_TSAN=ON" scripts/setup.sh
(cd build-tsan &&
  TSAN_OPTIONS="halt_on_error=1:ignore_noninstrumented_modules=1:suppressions=$ROOT/tests/sanitizers/tsan.supp" \
  "${XVFB[@]}" ctest -j"$JOBS" --output-on-failure --timeout 900 -L end-to-end)
