#!/usr/bin/env bash
# Regression check of the file readers: builds the libFuzzer targets with clang
# and runs each over its committed corpus (tests/fuzz/corpus/<reader>/) plus a
# bounded number of fresh mutations. New inputs go to a scratch directory, so
# the committed corpus never changes. Takes well under a minute.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
RUNS="${FUZZ_CHECK_RUNS:-2000}"
FUZZ_BUILD_DIR="$BUILD_DIR" "$ROOT/tools/fuzz-build.sh" >/dev/null

# A small quarantine keeps freed memory warm: page faults dominate otherwise.
export ASAN_OPTIONS="quarantine_size_mb=16${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$ROOT/tests/fuzz/lsan.supp:print_suppressions=0"
failed=0
for reader in dds settings settings_edit image model animation sound replay; do
  runs=$RUNS
  scratch="$BUILD_DIR/check/$reader"
  rm -rf "$scratch" && mkdir -p "$scratch"
  log="$BUILD_DIR/check/$reader.log"
  # -close_fd_mask=1 drops the readers' own messages; libFuzzer reports on stderr.
  if (cd "$scratch" && "$BUILD_DIR/${reader}_fuzzer" -runs="$runs" -max_total_time=10 \
        -timeout=10 -rss_limit_mb=2048 -close_fd_mask=1 -seed=1 \
        "$scratch" "$ROOT/tests/fuzz/corpus/$reader") >"$log" 2>&1; then
    echo "fuzz $reader: $(grep -Eo 'Done [0-9]+ runs in [0-9]+ second\(s\)' "$log" || echo ok)"
  else
    tail -n 40 "$log"
    echo "fuzz $reader: FAILED (log: $log)"
    failed=1
  fi
done
exit "$failed"
