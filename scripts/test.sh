#!/usr/bin/env bash
# Installs what is missing, builds the Windows program and its tests, and runs
# every test: the fuzz run natively, then the test executables under Wine.
#   scripts/test.sh            (CAROUSEL_FUZZ_SECONDS=N to fuzz longer)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/setup.sh

build=${CAROUSEL_BUILD_DIR:-build}
jobs=$(nproc)
scripts/configure-windows.sh "$build"

scripts/fuzz.sh "${CAROUSEL_FUZZ_SECONDS:-60}"

scripts/with-test-env.sh "$build" bash -c \
  "cmake --build '$build' -j$jobs && ctest --test-dir '$build' --output-on-failure -j$jobs"
