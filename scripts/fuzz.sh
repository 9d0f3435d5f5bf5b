#!/usr/bin/env bash
# Fuzzes the image classes natively. Installs what is missing first
# (scripts/setup.sh), then builds the native-fuzz preset (clang,
# libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer, Debian's libjpeg)
# in $build/native-fuzz, runs the image tests there under the same
# sanitizers, writes the seed corpora from the test fixtures and fuzzes
# bmp_fuzzer and jpeg_fuzzer for half of SECONDS (default 60) each with
# CAROUSEL_JOBS workers (default: one per core), printing the total
# executions. Exits non-zero on a failing test or a finding; the input is
# left in $build/native-fuzz/fuzz/artifacts/ ($build: ${CAROUSEL_BUILD_DIR:-build}).
# SECONDS other than a whole number from 2 up is refused before anything runs.
# Longer runs: scripts/fuzz.sh 3600.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
if [ $# -gt 1 ]; then
  echo "usage: $0 [SECONDS]" >&2
  exit 2
fi
seconds=${1-60}
. "$(dirname "$0")/common.sh"
check_fuzz_seconds SECONDS "$seconds"
set_up

configure_build native-fuzz "$fuzz_build" >/dev/null
cmake --build "$fuzz_build" -j"$jobs"

work=$fuzz_build/fuzz
ctest --test-dir "$fuzz_build" -j"$jobs" --output-on-failure
rm -rf "$work/seeds"
"$work/image_fuzz_seeds" "$work/seeds"
mkdir -p "$work/artifacts"
total=0
for reader in bmp jpeg; do
  # The corpus grows from run to run; the seeds are written afresh each time.
  mkdir -p "$work/corpus/$reader"
  log=$work/$reader-fuzz.log
  status=0
  # libFuzzer starts its workers through a shell command line it does not
  # quote: paths relative to the fuzzers' folder keep the build folder's name
  # (a space, a quote) out of it.
  (cd "$work" && exec "./${reader}_fuzzer" -fork="$jobs" -ignore_crashes=0 \
    -max_total_time=$((seconds / 2)) -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="artifacts/$reader-" -print_final_stats=1 \
    "corpus/$reader" "seeds/$reader") >"$log" 2>&1 || status=$?
  execs=$(grep -oE '#[0-9]+' "$log" | tail -1 | tr -d '#' || true)
  echo "$reader fuzzer: ${execs:-0} executions in $((seconds / 2)) s with $jobs workers," \
    "exit $status"
  total=$((total + ${execs:-0}))
  if [ "$status" -ne 0 ]; then
    tail -40 "$log" >&2
    exit "$status"
  fi
done
echo "fuzzing: $total executions in total"
