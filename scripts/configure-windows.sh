#!/usr/bin/env bash
# Configures the Windows build (MinGW-w64, warnings as errors) in BUILD_DIR.
#   scripts/configure-windows.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$1" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCAROUSEL_WERROR=ON
