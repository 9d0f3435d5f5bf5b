#!/usr/bin/env bash
# Runs a command with its own 640 x 480 Xvfb and a persistent wineserver on
# the build tree's private prefix, and stops both afterwards.
#   scripts/with-test-env.sh BUILD_DIR COMMAND [ARGS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"

build_dir=$(mkdir -p "$1" && cd "$1" && pwd)
shift
wine_env "$build_dir/wineprefix"

cleanup() { wine_server_stop; xvfb_stop; }
trap cleanup EXIT
xvfb_start 640x480x24
wine_server_start
"$@"
