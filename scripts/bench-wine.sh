#!/usr/bin/env bash
# The Windows benchmarks, run by scripts/bench.sh inside scripts/with-test-env.sh.
# Program and peer take turns, started the same way, in the demo images' folder.
#   scripts/bench-wine.sh BUILD_DIR RUNS PACING_RUNS
set -euo pipefail
build=$1
runs=$2
pacing_runs=$3
bench=$build/bench/frame
run() { "$build/wine-run" "$@" </dev/null; }
cd "$(dirname "$0")/../assets"

run "$bench/frame_bench.exe" "$runs"
run "$build/bench/image/small_bmp_bench.exe" "$runs"

# First starts load Wine's libraries from disk: one of each, not counted.
run "$bench/startup_peer.exe" >/dev/null
run "$bench/program_bench.exe" startup >/dev/null
for _ in $(seq 1 "$runs"); do
  run "$bench/startup_peer.exe"
  run "$bench/program_bench.exe" startup
  run "$bench/program_bench.exe" startup-stages
  run "$bench/startup_textured_peer.exe" 0
  run "$bench/startup_textured_peer.exe" 1
done

for _ in $(seq 1 "$pacing_runs"); do
  run "$bench/program_bench.exe" empty-timer 5
  run "$bench/program_bench.exe" pacing 5
done
