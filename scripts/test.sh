#!/usr/bin/env bash
# Installs what is missing, builds the Windows program and its tests, and runs
# every test: the native image tests and fuzz run (scripts/fuzz.sh), then the
# test executables under Wine.
#   scripts/test.sh       (CAROUSEL_FUZZ_SECONDS=N to fuzz longer; CAROUSEL_BUILD_DIR,
#                          CAROUSEL_JOBS as in scripts/common.sh)
set -euo pipefail
. "$(dirname "$0")/common.sh"

scripts/setup.sh
configure_build windows "$build"

scripts/fuzz.sh "${CAROUSEL_FUZZ_SECONDS:-60}"

scripts/with-test-env.sh "$build" bash -c \
  "cmake --build '$build' -j$jobs && ctest --test-dir '$build' --output-on-failure -j$jobs"
