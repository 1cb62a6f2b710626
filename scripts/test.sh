#!/usr/bin/env bash
# Installs, builds and runs the whole test suite headless under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

# The receive-thread tests once more under ThreadSanitizer.
BUILD_DIR=build-tsan CMAKE_EXTRA="-DFOTOTEVO3_TSAN=ON" BUILD_TARGET=serial_tests scripts/setup.sh

export GSETTINGS_BACKEND=memory
HOME=$(mktemp -d)
export HOME
echo "== serial tests under ThreadSanitizer"
(cd build-tsan/tests/serial && TSAN_OPTIONS="halt_on_error=1" timeout 300 ./serial_tests)
echo "== test suite"
cd build
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure --timeout 300
