#!/usr/bin/env bash
# Installs what is missing and builds the Windows program (and its tests).
#   scripts/build.sh [TARGET...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/setup.sh
build=${CAROUSEL_BUILD_DIR:-build}
scripts/configure-windows.sh "$build" >/dev/null
. scripts/wine-env.sh
wine_env "$root/$build/wineprefix"
# Test discovery after linking runs executables under Wine.
trap wine_server_stop EXIT
wine_server_start
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
