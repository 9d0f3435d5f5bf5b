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

# The end-to-end tests run under the second Direct3D 9 runtime only where its folder is present.
dxvk_dir=$(sed -n 's/^CAROUSEL_DXVK_DIR:PATH=//p' "$build/CMakeCache.txt")
if [ ! -f "$dxvk_dir/d3d9.dll" ]; then
  echo "test.sh: end-to-end tests skipped the second runtime (DXVK): no d3d9.dll in ${dxvk_dir:-its folder}"
fi

if [ -x scripts/fuzz.sh ]; then
  scripts/fuzz.sh "${CAROUSEL_FUZZ_SECONDS:-60}"
fi

scripts/with-test-env.sh "$build" bash -c \
  "cmake --build '$build' -j$jobs && ctest --test-dir '$build' --output-on-failure -j$jobs"
