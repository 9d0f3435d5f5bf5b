#!/usr/bin/env bash
# Installs what is missing (scripts/setup.sh), configures and builds the
# Windows program (and its tests and benchmarks) in ${CAROUSEL_BUILD_DIR:-build};
# with TARGETs only those. Test discovery after linking runs the test
# executables under Wine: the build runs with a wineserver on the build's
# prefix ($build/wineprefix, made on the first run), stopped at the end.
#   scripts/build.sh [TARGET...]
set -euo pipefail
. "$(dirname "$0")/common.sh"

set_up
configure_build windows "$build" >/dev/null
. scripts/wine-env.sh
wine_env "$build/wineprefix"
# Test discovery after linking runs executables under Wine.
trap wine_server_stop EXIT
wine_server_start
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j"$jobs" "${targets[@]}"
