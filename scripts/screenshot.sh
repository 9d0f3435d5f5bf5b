#!/usr/bin/env bash
# Writes a PNG of the running program: installs what is missing and builds it
# (scripts/build.sh), starts it with the demo images on a 640 x 480 Xvfb and
# a wineserver of its own, takes the picture, closes it and stops both.
#   scripts/screenshot.sh [OUT.png] [SECONDS_BEFORE_THE_PICTURE]
# OUT defaults to $build/screenshot.png ($build as in scripts/common.sh); the
# README's picture is made on purpose: scripts/screenshot.sh docs/screenshot.png
set -euo pipefail
# OUT is relative to where the script was started from.
out=${1:+$(realpath -m "$1")}
delay=${2:-4}
. "$(dirname "$0")/common.sh"
out=${out:-$build/screenshot.png}

scripts/build.sh Project1
exe="$build/app/Project1.exe"

. scripts/wine-env.sh
wine_env "$build/wineprefix"
program=""
cleanup() {
  if [ -n "$program" ] && kill -0 "$program" 2>/dev/null; then
    kill "$program" 2>/dev/null || true
  fi
  wine_server_stop
  xvfb_stop
}
trap cleanup EXIT
xvfb_start 640x480x24
wine_server_start

(cd "$root/assets" && exec wine "$exe") >/dev/null 2>&1 &
program=$!
sleep "$delay"
mkdir -p "$(dirname "$out")"
import -window root "$out"
xdotool key Escape
for _ in $(seq 1 50); do
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
echo "wrote $out"
