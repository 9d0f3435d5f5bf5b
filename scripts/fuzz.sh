#!/usr/bin/env bash
# Fuzzes the image classes natively. Builds image_fuzzer (clang, libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer, Debian's libjpeg) in
# build-native, runs the image tests there under the same sanitizers, writes
# the seed corpus from the test fixtures and fuzzes for SECONDS (default 60).
# Exits non-zero on a failing test or a crash; the crashing input is left in
# build-native/fuzz/artifacts/. Longer runs: scripts/fuzz.sh 3600.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-native

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCAROUSEL_WERROR=ON \
  -DCAROUSEL_SANITIZE=ON >/dev/null
cmake --build "$build" -j6

work=$build/fuzz
ctest --test-dir "$build" -j6 --output-on-failure
rm -rf "$work/seeds"
"$work/image_fuzz_seeds" "$work/seeds"
mkdir -p "$work/corpus" "$work/artifacts"
# The corpus grows from run to run; the seeds are written afresh each time.
"$work/image_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$work/artifacts/" -print_final_stats=1 "$work/corpus" "$work/seeds"
