#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs each for a while.
#
#   scripts/fuzz.sh [seconds-per-target] [target...]
#
# Default: 60 seconds for every target. Each target keeps its corpus in
# build-fuzz/corpus/<target> (grown from run to run, started from the seeds
# in tests/fuzz/seeds/<target>) and writes what it finds into
# build-fuzz/artifacts/<target>/. One line per target reports executions,
# executions per second, corpus size, coverage and the result; the exit status
# is non-zero when any target found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

SECONDS_PER_TARGET=${1:-60}
if ! [[ "$SECONDS_PER_TARGET" =~ ^[0-9]+$ ]]; then
  echo "usage: $0 [seconds-per-target] [target...]" >&2
  exit 2
fi
shift || true
# The targets and the options each needs: tests/fuzz/targets.txt.
declare -A TARGET_OPTIONS=()
ALL_TARGETS=()
while read -r name options; do
  ALL_TARGETS+=("$name")
  TARGET_OPTIONS[$name]=$options
done < <(grep -E '^fuzz_' tests/fuzz/targets.txt)
TARGETS=("$@")
[ ${#TARGETS[@]} -gt 0 ] || TARGETS=("${ALL_TARGETS[@]}")
for t in "${TARGETS[@]}"; do
  if [[ ! " ${ALL_TARGETS[*]} " =~ " $t " ]]; then
    echo "unknown target: $t (targets: ${ALL_TARGETS[*]})" >&2
    exit 2
  fi
done

BUILD=build-fuzz
# The compiler, its sanitizer and fuzzer runtime and the symbolizer.
EXTRA_PACKAGES="clang libclang-rt-14-dev llvm" BUILD_DIR=$BUILD \
  CMAKE_EXTRA="-DCMAKE_CXX_COMPILER=clang++ -DFOTOTEVO3_FUZZ=ON" \
  BUILD_TARGET=fuzz_targets scripts/setup.sh

export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-$(command -v llvm-symbolizer || true)}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
HOME=$(mktemp -d)
export HOME

# The last value of a libFuzzer status field ("cov:", "exec/s:", ...) in a log.
last_field() {
  { grep -aE '^#[0-9]+' "$2" | grep -aoE "$1 +[0-9]+" | tail -1 | awk '{print $2}'; } || true
}
# A final statistic ("number_of_executed_units", ...) of a log.
final_stat() {
  { grep -aoE "stat::$1: +[0-9]+" "$2" | tail -1 | awk '{print $2}'; } || true
}

# Inputs that crashed, leaked, ran out of memory or hung (slow units are no fault).
faults_in() {
  find "$1" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'oom-*' \
    -o -name 'timeout-*' \) | wc -l
}

failed=0
summary=()
for t in "${TARGETS[@]}"; do
  corpus=$BUILD/corpus/$t
  artifacts=$BUILD/artifacts/$t
  log=$BUILD/logs/$t.log
  mkdir -p "$corpus" "$artifacts" "$BUILD/logs"
  options=(-max_total_time="$SECONDS_PER_TARGET" -rss_limit_mb=2048 -timeout=25
           -print_final_stats=1 -artifact_prefix="$artifacts/")
  read -r -a own <<<"${TARGET_OPTIONS[$t]}"
  options+=("${own[@]}")
  runner=()
  # The session target runs the real window, which needs a display.
  [ "$t" != fuzz_command_session ] || runner=(xvfb-run -a -s "-screen 0 1280x1024x24")
  echo "== $t: ${SECONDS_PER_TARGET}s"
  before=$(faults_in "$artifacts")
  status=0
  "${runner[@]}" "$BUILD/tests/fuzz/$t" "${options[@]}" "$corpus" "tests/fuzz/seeds/$t" \
    >"$log" 2>&1 || status=$?

  runs=$(final_stat number_of_executed_units "$log")
  [ -n "$runs" ] || runs=$({ grep -aoE '^#[0-9]+' "$log" | tail -1 | tr -d '#'; } || true)
  rate=$(final_stat average_exec_per_sec "$log")
  [ -n "$rate" ] || rate=$(last_field 'exec/s:' "$log")
  cov=$(last_field 'cov:' "$log")
  size=$(ls "$corpus" | wc -l)
  artifact=$({ grep -aoE 'Test unit written to .*' "$log" | tail -1 | sed 's/Test unit written to //'; } || true)
  if [ "$status" -eq 0 ] && [ "$(faults_in "$artifacts")" -eq "$before" ]; then
    result=clean
  else
    result="FAULT (exit $status) ${artifact:-see $log}"
    failed=1
  fi
  summary+=("$(printf '%-24s executions %10s  exec/s %7s  corpus %6s  cov %6s  %s' \
    "$t" "${runs:-?}" "${rate:-?}" "$size" "${cov:-?}" "$result")")
done

echo
printf '%s\n' "${summary[@]}"
exit $failed
