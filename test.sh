#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole suite headless.
# Extra arguments go to the final ctest run (for example: ./test.sh -L unit).
# VANTREVAL_SKIP_SANITIZE=1 skips the sanitizer pass, VANTREVAL_SKIP_FUZZ=1 the
# fuzz regression run, VANTREVAL_SKIP_SOAK=1 the soak, for a quicker local run.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$ROOT/tools/build.sh"

if [[ "${VANTREVAL_SKIP_SANITIZE:-0}" != 1 ]]; then
  # The whole suite once more under AddressSanitizer and UndefinedBehaviorSanitizer:
  # unit, gl (the bot's playthrough included) and e2e (the real executable,
  # built with the sanitizers too). Only leaks inside the GL driver stack are
  # suppressed, by library name (tools/sanitizer/lsan.supp).
  echo "== whole suite under AddressSanitizer and UndefinedBehaviorSanitizer"
  BUILD_DIR="$ROOT/build-asan" "$ROOT/tools/build.sh" -DVANTREVAL_SANITIZE=ON \
    -DVANTREVAL_PREVIEW_TOOLS=OFF -DVANTREVAL_BENCHMARKS=OFF
  # LeakSanitizer's own tracer used to crash at exit (signal 11) now and then,
  # after the test had passed: GCC 12's runtime misreads some of the GL
  # driver's dynamic TLS blocks, which the suite's LSAN_OPTIONS now turn off
  # (tests/CMakeLists.txt). Any crash of the tracer is still named below.
  # tools/ctest-stage.sh runs a failed test once more and names every test
  # that passed only then, with its first failure's output.
  log="$ROOT/build-asan/stage.log"
  if ! "$ROOT/tools/ctest-stage.sh" sanitizers "$ROOT/build-asan" >"$log"; then
    cat "$log"
    echo "The suite failed under the sanitizers."
    exit 1
  fi
  # The stage's summary; its runs stay in build-asan/sanitizers-*-run.log.
  # Only a report: nothing here may end the script.
  { grep "^sanitizers: " "$log" || true; }
  if grep -q "LeakSanitizer has encountered a fatal error" "$ROOT"/build-asan/sanitizers-*-run.log 2>/dev/null; then
    echo "sanitizers: LeakSanitizer's tracer crashed in a test (see build-asan/sanitizers-*-run.log)"
  fi
fi

if [[ "${VANTREVAL_SKIP_FUZZ:-0}" != 1 ]]; then
  # Every file reader once more over its fuzz corpus (past findings included)
  # and a few thousand fresh mutations; tools/fuzz-long.sh runs them for long.
  echo "== fuzz targets over their corpora"
  "$ROOT/tools/fuzz-check.sh"
fi

if [[ "${VANTREVAL_SKIP_SOAK:-0}" != 1 ]]; then
  # The real game for a minute of random input: no crash, no OpenGL error,
  # no memory that keeps growing. tools/soak.sh SECONDS runs it for longer.
  echo "== soak: one minute of random input"
  # As in the suites, a failure runs once more, and says so: the first run's
  # report (status, last lines, crash report, core's backtrace) is printed
  # again under the second run's.
  log="$ROOT/build/soak-first-run.log"
  if ! "$ROOT/tools/soak.sh" 60 >"$log" 2>&1; then
    cat "$log"
    echo "soak: failed on its first run (above); once more"
    "$ROOT/tools/soak.sh" 60
    echo "soak: passed on its second run only; its first run's report:"
    sed 's/^/soak:   /' "$log"
  else
    cat "$log"
    echo "soak: passed on its first run"
  fi
fi

echo "== whole suite"
exec "$ROOT/tools/ctest-stage.sh" suite "$ROOT/build" "$@"
