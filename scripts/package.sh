#!/usr/bin/env bash
# Installs what is missing, builds the program and makes the release zip for
# Windows users, with the program's debug information beside it.
#   scripts/package.sh      (the zip: build/release/carousel-<version>-win64.zip)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/build.sh package
build=${CAROUSEL_BUILD_DIR:-build}
ls "$build"/release/*.zip "$build"/release/Project1.exe.debug
