#!/usr/bin/env bash
# Installs what is missing, checks the format of the C and C++ files
# (scripts/check-format.sh), builds the Windows program and its tests, and
# runs every test: the native image tests and fuzz run (scripts/fuzz.sh), then
# the test executables under Wine.
#   scripts/test.sh       (CAROUSEL_FUZZ_SECONDS=N to fuzz longer; CAROUSEL_BUILD_DIR,
#                          CAROUSEL_JOBS as in scripts/common.sh)
set -euo pipefail
. "$(dirname "$0")/common.sh"

set_up
# Before the long build: a file clang-format would change fails the run.
scripts/check-format.sh
configure_build windows "$build"

# The end-to-end tests run under the second Direct3D 9 runtime only where its folder is present.
dxvk_dir=$(sed -n 's/^CAROUSEL_DXVK_DIR:PATH=//p' "$build/CMakeCache.txt")
if [ ! -f "$dxvk_dir/d3d9.dll" ]; then
  echo "test.sh: end-to-end tests skipped the second runtime (DXVK):" \
    "no d3d9.dll in ${dxvk_dir:-its folder}"
fi

scripts/fuzz.sh "${CAROUSEL_FUZZ_SECONDS:-60}"

scripts/with-test-env.sh "$build" bash -c \
  "cmake --build '$build' -j$jobs && ctest --test-dir '$build' --output-on-failure -j$jobs"
