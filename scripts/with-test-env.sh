#!/usr/bin/env bash
# Runs a command with its own 640 x 480 Xvfb and a persistent wineserver on
# the build tree's private prefix, and stops both afterwards. With --screen,
# the X server has that size (and no other mode), and the Wine prefix is one
# of its own, wineprefix-WxH, since a prefix's desktop knows one screen. With
# --desktop as well, every program of the prefix (wineprefix-WxH-desktop)
# runs in a Wine virtual desktop of that size, which, as a Windows desktop
# does, switches to 640 x 480 for a full-screen program and back. With
# --monitors N instead, the X server is Xorg's dummy driver with N monitors
# of that size side by side, each of which switches to 800 x 600 and
# 640 x 480 too (a desktop of N monitors and N adapters to Wine; prefix
# wineprefix-WxH-xN).
#   scripts/with-test-env.sh [--screen WxH [--desktop | --monitors N]] BUILD_DIR COMMAND [ARGS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"

screen=640x480
prefix_name=wineprefix
desktop=0
monitors=0
if [ "${1:-}" = --screen ]; then
  screen=$2
  prefix_name=wineprefix-$2
  shift 2
  if [ "${1:-}" = --desktop ]; then
    desktop=1
    prefix_name=$prefix_name-desktop
    shift
  elif [ "${1:-}" = --monitors ]; then
    monitors=$2
    prefix_name=$prefix_name-x$2
    shift 2
  fi
fi
build_dir=$(mkdir -p "$1" && cd "$1" && pwd)
shift
# The build's wine-run (and the end-to-end tests' dxvk-run) take the prefix from here.
export CAROUSEL_WINEPREFIX="$build_dir/$prefix_name"
wine_env "$CAROUSEL_WINEPREFIX"

# What is being started, named when it fails: a command the test never ran
# must not end the test as if it had, saying nothing.
starting=""
cleanup() {
  status=$?
  if [ -n "$starting" ]; then
    echo "with-test-env.sh: the test environment did not start: $starting failed" \
      "(exit status $status)" >&2
  fi
  wine_server_stop
  xvfb_stop
  xorg_monitors_stop
}
trap cleanup EXIT
if [ "$monitors" -gt 0 ]; then
  starting="the X server of $monitors monitors of $screen"
  xorg_monitors_start "$screen" "$monitors"
else
  starting="the $screen Xvfb"
  xvfb_start "${screen}x24"
fi
starting="the wineserver on $CAROUSEL_WINEPREFIX"
wine_server_start
if [ $desktop -eq 1 ] && [ ! -f "$CAROUSEL_WINEPREFIX/.carousel-desktop" ]; then
  starting="the $screen Wine desktop of $CAROUSEL_WINEPREFIX"
  wine_fixed reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
  wine_fixed reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$screen" /f >/dev/null 2>&1
  touch "$CAROUSEL_WINEPREFIX/.carousel-desktop"
  # The desktop the server started with is the screen's: start it again.
  wine_server_stop
  wine_server_start
fi
starting=""
"$@"
