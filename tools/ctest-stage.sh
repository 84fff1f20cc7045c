#!/usr/bin/env bash
# Runs one stage of the suite: CTest in BUILD_DIR, in a display of its own,
# two tests at a time, and every test that failed once more. A loaded machine
# can still lose an X event now and then, so a failure gets its second run;
# but it is never silent: the stage's last lines, each starting with STAGE,
# say how many tests failed on their first run and name every one that passed
# only on its second, with its first failure's output. Ends with 1 when a
# test fails on its second run too.
#   tools/ctest-stage.sh STAGE BUILD_DIR [ctest arguments]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
stage="$1"
dir="$2"
shift 2
first="$dir/$stage-first-run.log"
second="$dir/$stage-second-run.log"

# Shown as it runs, and kept for the summary.
run() {
  local log="$1"
  shift
  (cd "$dir" && "$ROOT/tools/with-xvfb.sh" ctest --output-on-failure -j2 "$@" </dev/null) 2>&1 |
    tee "$log"
  return "${PIPESTATUS[0]}"
}
summary() { { grep -E "tests passed|Total Test time" "$1" || true; } | sed "s/^/$stage: /"; }

if run "$first" "$@"; then
  summary "$first"
  echo "$stage: every test passed on its first run"
  exit 0
fi
# The numbers in CTest's list of failed tests ("  12 - Name (Failed)").
mapfile -t failed < <(awk '/^The following tests FAILED:/ { list = 1; next }
                           list && /^[[:space:]]+[0-9]+ - / { print $1 }' "$first")
if ((${#failed[@]} == 0)); then
  echo "$stage: the suite did not run"
  exit 1
fi
numbers="$(IFS=,; echo "${failed[*]}")"
echo "$stage: ${#failed[@]} test(s) failed on their first run; once more"
if ! run "$second" "$@" -I "0,0,0,$numbers"; then
  echo "$stage: ${#failed[@]} test(s) failed on their first run, and some of them on their second too (above)"
  exit 1
fi
summary "$first"
echo "$stage: ${#failed[@]} test(s) failed on their first run and passed on their second; each with its first run's output:"
for number in "${failed[@]}"; do
  # The test's line of result and the output CTest prints under it, up to the
  # next test's line.
  awk -v number="$number" '
    $0 ~ "Test +#" number ": " && /\*\*\*/ { show = 1; print; next }
    show && (/^ *Start +[0-9]+: / || /^ *[0-9]+\/[0-9]+ Test +#/ || /% tests passed/) { exit }
    show { print }' "$first" | sed "s/^/$stage:   /"
done
