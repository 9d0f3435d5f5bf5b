#!/usr/bin/env bash
# Fuzzes the image classes natively. Builds bmp_fuzzer and jpeg_fuzzer
# (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer, Debian's
# libjpeg) in build-native, runs the image tests there under the same
# sanitizers, writes the seed corpora from the test fixtures and fuzzes each
# reader for half of SECONDS (default 60) on every core, printing the total
# executions. Exits non-zero on a failing test or a finding; the input is
# left in build-native/fuzz/artifacts/. Longer runs: scripts/fuzz.sh 3600.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-native

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCAROUSEL_WERROR=ON >/dev/null
cmake --build "$build" -j6 --target bmp_fuzzer jpeg_fuzzer image_fuzz_seeds image_tests_sanitized

work=$build/fuzz
"$work/image_tests_sanitized" --gtest_brief=1
rm -rf "$work/seeds"
"$work/image_fuzz_seeds" "$work/seeds"
mkdir -p "$work/artifacts"
cores=$(nproc)
total=0
for reader in bmp jpeg; do
  # The corpus grows from run to run; the seeds are written afresh each time.
  mkdir -p "$work/corpus/$reader"
  log=$work/$reader-fuzz.log
  status=0
  "$work/${reader}_fuzzer" -fork="$cores" -ignore_crashes=0 -max_total_time=$((seconds / 2)) \
    -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$work/artifacts/$reader-" \
    -print_final_stats=1 "$work/corpus/$reader" "$work/seeds/$reader" >"$log" 2>&1 || status=$?
  execs=$(grep -oE '#[0-9]+' "$log" | tail -1 | tr -d '#' || true)
  echo "$reader fuzzer: ${execs:-0} executions in $((seconds / 2)) s on $cores cores, exit $status"
  total=$((total + ${execs:-0}))
  if [ "$status" -ne 0 ]; then
    tail -40 "$log" >&2
    exit "$status"
  fi
done
echo "fuzzing: $total executions in total"
