#!/usr/bin/env bash
# A long fault soak by hand: installs and builds what it needs (the soak
# program, into build/ or BUILD_DIR) and runs it headless under Xvfb for
# SECONDS with SEED, or with a new random seed when none is given. The seed
# is printed first, so that a failing run can be repeated exactly:
#
#   scripts/soak.sh 600          # ten minutes with a new seed
#   scripts/soak.sh 600 12345    # the same run again
#
# The test suite runs the soak briefly with a fixed list of seeds that have
# passed (tests/soak/CMakeLists.txt); new seeds are tried here.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: $0 SECONDS [SEED]" >&2
  exit 2
}
[ $# -ge 1 ] && [ $# -le 2 ] || usage
RUN_SECONDS=$1
[[ "$RUN_SECONDS" =~ ^[0-9]+$ ]] && [ "$RUN_SECONDS" -gt 0 ] || usage
SEED=${2:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
[[ "$SEED" =~ ^[0-9]+$ ]] && [ "$SEED" -le 4294967295 ] || usage
echo "fault soak seed: $SEED (repeat with: $0 $RUN_SECONDS $SEED)"

BUILD_TARGET=fault_soak scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}

export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
HOME=$(mktemp -d)
export HOME
trap 'rm -rf "$HOME"' EXIT
xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$BUILD_DIR/tests/soak/fault_soak" --seconds "$RUN_SECONDS" --seed "$SEED"
