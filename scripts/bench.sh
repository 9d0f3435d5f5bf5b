#!/usr/bin/env bash
# Builds and runs every benchmark, prints the figures beside their peers and
# targets, and writes them as JSON. A benchmark: it never fails on a figure.
#   scripts/bench.sh [--json OUT]     (default build/bench/results.json)
# CAROUSEL_BENCH_RUNS=N sets the runs per figure (default 5).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

out=$root/build/bench/results.json
case "${1:-}" in
  "") ;;
  --json) out=$(realpath -m "${2:?--json needs a file name}") ;;
  *) echo "usage: $0 [--json OUT]" >&2; exit 2 ;;
esac
runs=${CAROUSEL_BENCH_RUNS:-5}

scripts/setup.sh
build=${CAROUSEL_BUILD_DIR:-build}
native=$build/native
mkdir -p "$build/bench" "$(dirname "$out")"
samples=$root/$build/bench/samples.jsonl

echo "Building the native image benchmark and the Windows benchmarks..." >&2
cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCAROUSEL_WERROR=ON >/dev/null
cmake --build "$native" -j6 --target image_bench >/dev/null
scripts/configure-windows.sh "$build" >/dev/null
cmake --build "$build" -j6 --target frame_bench program_bench startup_peer \
  startup_textured_peer >/dev/null

echo "Image loading (native)..." >&2
"$native/bench/image/image_bench" "$build/bench/images" "$runs" > "$samples"

echo "Frame, pacing and start-up (Wine, own 640 x 480 Xvfb)..." >&2
scripts/with-test-env.sh "$build" scripts/bench-wine.sh "$root/$build" "$runs" >> "$samples"

python3 scripts/bench_report.py "$samples" --json "$out"
