#!/usr/bin/env bash
# Installs what is missing and builds the Windows program (and its tests) in
# ${CAROUSEL_BUILD_DIR:-build}; with TARGETs only those.
#   scripts/build.sh [TARGET...]
set -euo pipefail
. "$(dirname "$0")/common.sh"

scripts/setup.sh
configure_build windows "$build" >/dev/null
. scripts/wine-env.sh
wine_env "$build/wineprefix"
# Test discovery after linking runs executables under Wine.
trap wine_server_stop EXIT
wine_server_start
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j"$jobs" "${targets[@]}"
