#!/usr/bin/env bash
# Installs what is missing, builds the program and makes the release zip for
# Windows users, with the program's debug information beside it.
#   scripts/package.sh      (the zip: $build/release/carousel-<version>-win64.zip, $build as in
#                            scripts/common.sh)
set -euo pipefail
. "$(dirname "$0")/common.sh"

scripts/build.sh package
ls "$build"/release/*.zip "$build"/release/Project1.exe.debug
