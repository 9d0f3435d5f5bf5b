#!/usr/bin/env bash
# Fuzzes the image classes natively. Builds the native-fuzz preset (clang,
# libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer, Debian's libjpeg)
# in $build/native-fuzz, runs the image tests there under the same
# sanitizers, writes the seed corpus from the test fixtures and fuzzes for
# SECONDS (default 60). Exits non-zero on a failing test or a crash; the
# crashing input is left in $build/native-fuzz/fuzz/artifacts/ ($build:
# ${CAROUSEL_BUILD_DIR:-build}). Longer runs: scripts/fuzz.sh 3600.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
seconds=${1:-60}
. "$(dirname "$0")/common.sh"
build=$fuzz_build

configure_build native-fuzz "$build" >/dev/null
cmake --build "$build" -j"$jobs"

work=$build/fuzz
ctest --test-dir "$build" -j"$jobs" --output-on-failure
rm -rf "$work/seeds"
"$work/image_fuzz_seeds" "$work/seeds"
mkdir -p "$work/corpus" "$work/artifacts"
# The corpus grows from run to run; the seeds are written afresh each time.
"$work/image_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$work/artifacts/" -print_final_stats=1 "$work/corpus" "$work/seeds"
