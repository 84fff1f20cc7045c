#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole suite headless.
# Extra arguments go to the final ctest run (for example: ./test.sh -L unit).
# VANTREVAL_SKIP_SANITIZE=1 skips the sanitizer pass for a quicker local run.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$ROOT/tools/build.sh"

# ---- Reliability: the whole suite under the sanitizers, then a soak run ----
# VANTREVAL_SKIP_SANITIZE=1 skips the sanitizer pass, VANTREVAL_SKIP_SOAK=1 the soak.
if [[ "${VANTREVAL_SKIP_SANITIZE:-0}" != 1 ]]; then
  # Every label once more under AddressSanitizer and UndefinedBehaviorSanitizer,
  # the real game of the end-to-end tests and the bot playthrough included.
  echo "== whole suite under AddressSanitizer and UndefinedBehaviorSanitizer"
  sanitize_start=$SECONDS
  BUILD_DIR="$ROOT/build-asan" BUILD_TARGET="unit_tests gl_tests e2e_tests" \
    "$ROOT/tools/build.sh" -DVANTREVAL_SANITIZE=ON
  log="$ROOT/build-asan/sanitized-suite.log"
  if ! (cd "$ROOT/build-asan" &&
    "$ROOT/tools/with-xvfb.sh" ctest --output-on-failure -j2 </dev/null >"$log" 2>&1); then
    grep -E "^[0-9/ ]+Test +#|tests passed|\*\*\*|ERROR: (Address|Leak)Sanitizer|runtime error" "$log" | tail -60
    echo "The suite failed under the sanitizers (whole log: $log)."
    exit 1
  fi
  grep -E "tests passed" "$log" | sed 's/^/sanitizers: /'
  echo "sanitizers: $((SECONDS - sanitize_start)) s"
fi

if [[ "${VANTREVAL_SKIP_SOAK:-0}" != 1 ]]; then
  echo "== soak: one minute of random input"
  "$ROOT/tools/soak.sh" 60
fi
# ---- end of the reliability block ----

echo "== whole suite"
cd "$ROOT/build"
exec "$ROOT/tools/with-xvfb.sh" ctest --output-on-failure -j2 "$@" </dev/null
