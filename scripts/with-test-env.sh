#!/usr/bin/env bash
# Runs a command with its own 640 x 480 Xvfb and a persistent wineserver on
# the build tree's private prefix, and stops both afterwards. With --screen,
# the X server has that size (and no other mode), and the Wine prefix is one
# of its own, wineprefix-WxH, since a prefix's desktop knows one screen.
#   scripts/with-test-env.sh [--screen WxH] BUILD_DIR COMMAND [ARGS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"

screen=640x480
prefix_name=wineprefix
if [ "${1:-}" = --screen ]; then
  screen=$2
  prefix_name=wineprefix-$2
  shift 2
fi
build_dir=$(mkdir -p "$1" && cd "$1" && pwd)
shift
# The build's wine-run (and the end-to-end tests' dxvk-run) take the prefix from here.
export CAROUSEL_WINEPREFIX="$build_dir/$prefix_name"
wine_env "$CAROUSEL_WINEPREFIX"

cleanup() { wine_server_stop; xvfb_stop; }
trap cleanup EXIT
xvfb_start "${screen}x24"
wine_server_start
"$@"
