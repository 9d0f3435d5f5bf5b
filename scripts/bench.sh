#!/usr/bin/env bash
# Installs what is missing (scripts/setup.sh), builds and runs every
# benchmark, prints the figures beside their peers and targets, and writes
# them as JSON. A benchmark: it never fails on a figure. The builds' output
# goes to $build/bench/build.log, its end printed when a build fails; the
# Windows benchmarks run on a 640 x 480 Xvfb and a wineserver of their own
# (scripts/with-test-env.sh), stopped at the end.
#   scripts/bench.sh [--json OUT]     (default $build/bench/results.json,
#                                      $build: ${CAROUSEL_BUILD_DIR:-build})
# CAROUSEL_BENCH_RUNS=N, a whole number from 1 to 999, sets the runs of every
# figure (default 5, and 3 for pacing, whose runs take 10 s each).
set -euo pipefail

usage() {
  echo "usage: $0 [--json OUT]" >&2
  exit 2
}
# OUT is relative to where the script was started from.
out=""
case "$#:${1:-}" in
  0:) ;;
  2:--json) if [ -n "$2" ]; then out=$(realpath -m "$2"); else usage; fi ;;
  *) usage ;;
esac
. "$(dirname "$0")/common.sh"
out=${out:-$build/bench/results.json}
runs=${CAROUSEL_BENCH_RUNS:-5}
pacing_runs=${CAROUSEL_BENCH_RUNS:-3}
# Three digits at most: the benchmarks read it as an int, and 999 runs take hours.
if ! [[ "$runs" =~ ^[1-9][0-9]{0,2}$ ]]; then
  echo "CAROUSEL_BENCH_RUNS must be a whole number of runs from 1 to 999, not '$runs'" >&2
  exit 2
fi

set_up
mkdir -p "$build/bench" "$(dirname "$out")"
samples=$build/bench/samples.jsonl

log=$build/bench/build.log
echo "Building the native image benchmark and the Windows benchmarks (log: $log)..." >&2
rm -f "$log"
logged "$log" configure_build native-bench "$bench_build"
logged "$log" cmake --build "$bench_build" -j"$jobs" --target image_bench
logged "$log" configure_build windows "$build"
logged "$log" cmake --build "$build" -j"$jobs" --target frame_bench program_bench startup_peer \
  startup_textured_peer small_bmp_bench

echo "Image loading (native)..." >&2
"$bench_build/bench/image/image_bench" "$build/bench/images" "$runs" > "$samples"

echo "Frame, pacing and start-up (Wine, own 640 x 480 Xvfb)..." >&2
scripts/with-test-env.sh "$build" scripts/bench-wine.sh "$build" "$runs" "$pacing_runs" \
  >>"$samples"

python3 scripts/bench_report.py "$samples" --json "$out"
