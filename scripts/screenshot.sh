#!/usr/bin/env bash
# Writes a PNG of the running program: installs what is missing and builds it
# (scripts/build.sh), starts it with the demo images on a 640 x 480 Xvfb and
# a wineserver of its own, takes the picture once its first frame is on the
# screen, closes it and stops both.
#   scripts/screenshot.sh [OUT.png]
# OUT defaults to $build/screenshot.png ($build as in scripts/common.sh); the
# README's picture is made on purpose: scripts/screenshot.sh docs/screenshot.png
set -euo pipefail
if [ $# -gt 1 ]; then
  echo "usage: $0 [OUT.png]" >&2
  exit 2
fi
# OUT is relative to where the script was started from.
out=${1:+$(realpath -m "$1")}
. "$(dirname "$0")/common.sh"
out=${out:-$build/screenshot.png}

scripts/build.sh Project1
exe="$build/app/Project1.exe"

. scripts/wine-env.sh
wine_env "$build/wineprefix"
trap carousel_stop EXIT
carousel_start "$exe" "$root/assets" "$build/screen-without-carousel.png"
mkdir -p "$(dirname "$out")"
import -window root "$out"
carousel_stop
echo "wrote $out"
