#!/usr/bin/env bash
# Installs what is missing, builds the program and runs it under Wine with
# the demo images. By default it runs in a Wine desktop window of 1024 x 768,
# which, as a Windows desktop does, switches to 640 x 480 while the carousel
# is full screen and back for its window, so the screen mode of your display
# is left alone.
#   scripts/run.sh               in a Wine desktop window
#   scripts/run.sh --fullscreen  truly full screen (switches the display mode)
# Right and Left turn the ring; Alt+Enter switches between full screen and a
# window; Esc closes the program.
set -euo pipefail
. "$(dirname "$0")/common.sh"

mode=window
case "${1:-}" in
  "") ;;
  --fullscreen) mode=fullscreen ;;
  *) echo "usage: $0 [--fullscreen]" >&2; exit 2 ;;
esac

if [ -z "${DISPLAY:-}" ]; then
  echo "No X display (DISPLAY is not set): run this from a graphical session." >&2
  exit 1
fi

scripts/build.sh Project1
exe="$build/app/Project1.exe"

. scripts/wine-env.sh
wine_env "$build/wineprefix"
wine_prefix_init
# The program reads its images from the working directory.
cd "$root/assets"
if [ "$mode" = fullscreen ]; then
  exec setarch -R wine "$exe"
else
  exec setarch -R wine explorer /desktop=Carousel,1024x768 "$exe"
fi
