#!/usr/bin/env bash
# Installs what the build needs and builds the benchmarks and the program (as
# scripts/setup.sh does), runs every benchmark under Xvfb in one run and prints
# one table: each figure measured, what it is measured against, their ratio
# and the goal where there is one. The run takes about twelve minutes after the
# build; the benchmarks' own output is kept in <build>/bench-logs/.
#
# BUILD_DIR chooses the build directory (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}

if [ "${1:-}" != "--measure" ]; then
  # The start-up benchmark asks the X server about windows through Xlib.
  if ! dpkg -s libx11-dev >/dev/null 2>&1; then
    echo "Installing: libx11-dev" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >&2
    apt-get install -y -qq libx11-dev >/dev/null
  fi
  # The build's progress goes to stderr: stdout is the table alone.
  BUILD_DIR="$BUILD_DIR" BUILD_TARGET=benchmarks bash scripts/setup.sh >&2
  bench_home=$(mktemp -d)
  status=0
  GSETTINGS_BACKEND=memory HOME="$bench_home" BUILD_DIR="$BUILD_DIR" \
    xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --measure || status=$?
  rm -rf "$bench_home"
  exit $status
fi

# ---- Inside Xvfb: run the benchmarks, gather their BENCH lines ----------------
BIN="$BUILD_DIR/bench"
LOGS="$BUILD_DIR/bench-logs"
mkdir -p "$LOGS"
FIGURES="$LOGS/figures.txt"
: >"$FIGURES"
missing=0

# run <name> <limit in seconds> <what it measures> [its arguments...]
run() {
  local name=$1 limit=$2 what=$3
  shift 3
  if [ ! -x "$BIN/$name" ]; then
    echo "  $name: not built" >&2
    missing=$((missing + 1))
    return
  fi
  echo "  $name: $what" >&2
  local start=$SECONDS rc=0
  timeout "$limit" "$BIN/$name" "$@" >"$LOGS/$name.log" 2>&1 || rc=$?
  grep '^BENCH|' "$LOGS/$name.log" >>"$FIGURES" || true
  if ! grep -q '^BENCH|' "$LOGS/$name.log"; then
    echo "  $name: no figures (exit $rc), see $LOGS/$name.log" >&2
    missing=$((missing + 1))
  fi
  echo "    done in $((SECONDS - start)) s" >&2
}

echo "Running the benchmarks (about twelve minutes):" >&2
run raw_decode_bench 120 "RAW decoding against memcpy"
run startup_bench 180 "start-up time and memory against a bare frame"
run serial_receive_bench 120 "receive thread idle CPU and byte delay"
run search_bench 240 "time from search to success at the eight speeds, and the first search with a USB adapter and a built-in port"
run download_bench 420 "download throughput against the line rate"
run import_bench 420 "import throughput against the line rate, and its memory against the largest file"
run idle_cpu_bench 120 "whole-program CPU while connected and idle, on each page"
# After startup_bench: the client's start is set against the window's start-up
# time gathered above.
run cli_bench 600 "fototevo3-cli get and import throughput, start and memory against the window" \
  --figures "$FIGURES"

# ---- The table -----------------------------------------------------------------
echo
echo "fotoTEVO3 benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, $(uname -r)"
echo
awk -F'|' '
  function met(ratio, goal,   op, limit) {
    if (goal == "") return ""
    if (ratio !~ /^[0-9.]+$/) return "NOT met"
    split(goal, g, " "); op = g[1]; limit = g[2] + 0; ratio += 0
    if ((op == "<" && ratio < limit) || (op == "<=" && ratio <= limit) ||
        (op == ">" && ratio > limit) || (op == ">=" && ratio >= limit)) return "met"
    return "NOT met"
  }
  BEGIN {
    format = "%-38s %-30s %-32s %8s  %-8s %s\n"
    printf format, "figure", "measured", "against", "ratio", "goal", ""
    printf format, "------", "--------", "-------", "-----", "----", ""
  }
  {
    verdict = met($5, $6)
    if (verdict == "met") kept++
    if ($6 != "") goals++
    printf format, $2, $3, $4, $5, ($6 == "" ? "-" : $6), verdict
  }
  END { printf "\n%d of %d goals met\n", kept, goals }
' "$FIGURES"
if [ "$missing" -gt 0 ]; then
  echo "$missing benchmark(s) gave no figures; their output is in $LOGS" >&2
  exit 1
fi
