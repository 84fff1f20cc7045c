#!/usr/bin/env bash
# Long fuzzing of the file readers, one target at a time at the lowest CPU
# priority (the machine's cores are shared).
#   tools/fuzz-long.sh [runs per target, default 1000000] [reader ...]
# Readers: dds settings settings_edit image model animation sound replay (default: all). Each keeps a
# growing corpus in build-fuzz/long/<reader>/corpus (seeded from
# tests/fuzz/corpus/<reader>/), writes any finding to build-fuzz/long/<reader>/
# and its full log next to it. A finding does not stop the reader (it goes on
# until its runs add up); copy the input into tests/fuzz/corpus/<reader>/ once
# the fault is fixed.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
RUNS="${1:-1000000}"
shift || true
READERS=("$@")
((${#READERS[@]})) || READERS=(dds settings settings_edit image model animation sound replay)

# FUZZ_SKIP_BUILD=1 runs the targets as they are (while the build lock is busy).
if [[ ${FUZZ_SKIP_BUILD:-0} != 1 ]]; then
  FUZZ_BUILD_DIR="$BUILD_DIR" "$ROOT/tools/fuzz-build.sh" >/dev/null || exit 1
fi
# A small quarantine keeps freed memory warm: page faults dominate otherwise.
export ASAN_OPTIONS="quarantine_size_mb=16${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$ROOT/tests/fuzz/lsan.supp:print_suppressions=0"

count_findings() {
  find "$1" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
    -o -name 'oom-*' \) ! -name 'leak-replay.log' | wc -l
}

status=0
for reader in "${READERS[@]}"; do
  work="$BUILD_DIR/long/$reader"
  mkdir -p "$work/corpus"
  log="$work/fuzz.log"
  leaks=1
  # Assimp leaks on every file its FBX parser rejects; checking each of those
  # for leaks costs most of the time. The grown corpus is replayed with the
  # leak check on afterwards instead.
  [[ $reader == model || $reader == animation ]] && leaks=0
  start=$(date +%s)
  # A finding ends a libFuzzer run; the next run goes on from the grown corpus
  # until the runs add up, so one long run reports every finding on its way.
  runs=0
  result=0
  before=$(count_findings "$work")
  : >"$log"
  while ((runs < RUNS)); do
    (cd "$work" && nice -n 19 "$BUILD_DIR/${reader}_fuzzer" -runs=$((RUNS - runs)) -timeout=10 \
       -rss_limit_mb=2048 -close_fd_mask=1 -print_final_stats=1 -detect_leaks=$leaks \
       -artifact_prefix="$work/" "$work/corpus" "$ROOT/tests/fuzz/corpus/$reader") >>"$log" 2>&1
    result=$?
    done_now=$(grep -Eao '^stat::number_of_executed_units: [0-9]+' "$log" | tail -n 1 | grep -Eo '[0-9]+$')
    ((${done_now:-0} > 0)) || break
    runs=$((runs + done_now))
    ((result == 0)) && break
    # The same input failing again (one the corpus reaches at once) ends it.
    now=$(count_findings "$work")
    ((now > before)) || break
    before=$now
  done
  seconds=$(($(date +%s) - start))
  if ((result == 0 && leaks == 0)); then
    (cd "$work" && nice -n 19 "$BUILD_DIR/${reader}_fuzzer" -runs=0 -close_fd_mask=1 \
       -detect_leaks=1 -artifact_prefix="$work/" "$work/corpus") >"$work/leak-replay.log" 2>&1
    result=$?
    ((result == 0)) || log="$work/leak-replay.log"
  fi
  rate=$(( ${runs:-0} / (seconds > 0 ? seconds : 1) ))
  peak=$(grep -Eao '^stat::peak_rss_mb: +[0-9]+' "$work/fuzz.log" | grep -Eo '[0-9]+$' | sort -n | tail -n 1)
  findings=$(count_findings "$work")
  ((findings == 0)) || result=1
  corpus=$(find "$work/corpus" -type f | wc -l)
  echo "$reader: ${runs:-?} executions in ${seconds}s (${rate}/s), peak ${peak:-?} MB, corpus $corpus, findings $findings$( ((result)) && echo " -- see $log")"
  ((result == 0)) || status=1
done
exit "$status"
