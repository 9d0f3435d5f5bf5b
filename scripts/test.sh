#!/usr/bin/env bash
# Installs what is missing (scripts/setup.sh), checks the format of the C and
# C++ files (scripts/check-format.sh), configures the Windows build (which
# says whether the end-to-end tests have their second runtime), builds and
# runs the native image tests and fuzzers (scripts/fuzz.sh), then builds the
# Windows program and its tests and runs them under Wine, on a 640 x 480 Xvfb
# and a wineserver of their own (scripts/with-test-env.sh), stopped at the end.
#   scripts/test.sh       (CAROUSEL_FUZZ_SECONDS=N to fuzz longer; CAROUSEL_BUILD_DIR,
#                          CAROUSEL_JOBS as in scripts/common.sh)
set -euo pipefail
. "$(dirname "$0")/common.sh"
fuzz_seconds=${CAROUSEL_FUZZ_SECONDS:-60}
check_fuzz_seconds CAROUSEL_FUZZ_SECONDS "$fuzz_seconds"

set_up
# Before the long build: a file clang-format would change fails the run.
scripts/check-format.sh
configure_build windows "$build"

scripts/fuzz.sh "$fuzz_seconds"

# The folder and the jobs go in as arguments: inside the command's text, a
# quote in the folder's name would end the string.
scripts/with-test-env.sh "$build" bash -c \
  'cmake --build "$1" -j"$2" && ctest --test-dir "$1" --output-on-failure -j"$2"' \
  bash "$build" "$jobs"
