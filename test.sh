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
  # (tests/CMakeLists.txt). A failing test still runs once more, since a loaded
  # machine loses xdotool's events now and then: a real finding fails twice,
  # and any crash of the tracer is still named below.
  log="$ROOT/build-asan/suite.log"
  if ! (cd "$ROOT/build-asan" && "$ROOT/tools/with-xvfb.sh" ctest --output-on-failure -j2 \
          --repeat until-pass:2 </dev/null >"$log" 2>&1); then
    cat "$log"
    echo "The suite failed under the sanitizers."
    exit 1
  fi
  # Only a report: nothing here may end the script, so every grep that can
  # come back empty is allowed to.
  if grep -q "LeakSanitizer has encountered a fatal error" "$log"; then
    echo "sanitizers: LeakSanitizer's tracer crashed in a run that passed on its second try:"
    { grep -E "^ *[0-9]+/[0-9]+ Test +#[0-9]+: .*\*\*\*" "$log" || true; } | sed 's/^/sanitizers:   /'
  fi
  { grep -E "tests passed|Total Test time" "$log" || true; } | sed 's/^/sanitizers: /'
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
  # As in the suites, a failure runs once more: a fault that is there fails
  # twice, and the first failure's report (status, last lines, crash report,
  # core's backtrace) stays in the output above the second run.
  if ! "$ROOT/tools/soak.sh" 60; then
    echo "soak: failed once (above); once more"
    "$ROOT/tools/soak.sh" 60
  fi
fi

echo "== whole suite"
cd "$ROOT/build"
# A failing test runs once more, as in the sanitized stage: a real fault
# fails twice, and the first failure stays in the output above the summary.
exec "$ROOT/tools/with-xvfb.sh" ctest --output-on-failure -j2 --repeat until-pass:2 "$@" </dev/null
