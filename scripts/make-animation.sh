#!/usr/bin/env bash
# Writes an animated GIF of the running program turning its ring: installs
# what is missing and builds it (scripts/build.sh), starts it with the demo
# images on a 640 x 480 Xvfb and a wineserver of its own (both stopped at the
# end), takes frames of the screen from its first frame on while Right and then
# Left are pressed, and joins them with the times at which they were taken.
#   scripts/make-animation.sh [OUT.gif]
# OUT defaults to $build/carousel.gif ($build as in scripts/common.sh); the
# README's animation is made on purpose: scripts/make-animation.sh docs/carousel.gif
set -euo pipefail
if [ $# -gt 1 ]; then
  echo "usage: $0 [OUT.gif]" >&2
  exit 2
fi
# OUT is relative to where the script was started from.
out=${1:+$(realpath -m "$1")}
. "$(dirname "$0")/common.sh"
out=${out:-$build/carousel.gif}

scripts/build.sh Project1
exe="$build/app/Project1.exe"

. scripts/wine-env.sh
wine_env "$build/wineprefix"
frames=$(mktemp -d)
capture=""
cleanup() {
  if [ -n "$capture" ] && kill -0 "$capture" 2>/dev/null; then
    kill "$capture" 2>/dev/null || true
  fi
  carousel_stop
  rm -rf "$frames"
}
trap cleanup EXIT
carousel_start "$exe" "$root/assets" "$build/screen-without-carousel.png"

# Frames as fast as the X server gives them, each with the time it was taken.
take_frames() {
  local n=0
  while [ ! -e "$frames/stop" ]; do
    xwd -root -silent >"$frames/$(printf %04d $n).xwd"
    date +%s%N >>"$frames/times"
    n=$((n + 1))
  done
}
take_frames &
capture=$!

# Two steps to the right, two back to the left: the ring ends where it began.
for key in Right Right Left Left; do
  sleep 0.6
  xdotool key "$key"
done
sleep 0.6
touch "$frames/stop"
wait "$capture"
capture=""
carousel_stop

# Each frame is shown until the next one was taken, in the GIF's 1/100 s
# counted from the first frame. A frame closer than min_delay to the last one
# kept is left out: at most 25 frames a second, as in the README's animation.
# It must stay at 2 or more, as browsers slow delays under 2/100 s down to 10.
min_delay=4
mapfile -t times <"$frames/times"
kept=() at=()
for i in "${!times[@]}"; do
  cs=$(((times[i] - times[0] + 5000000) / 10000000))
  if [ ${#at[@]} -eq 0 ] || [ $((cs - at[-1])) -ge $min_delay ]; then
    kept+=("$i")
    at+=("$cs")
  fi
done
args=()
for k in "${!kept[@]}"; do
  next=${at[$((k + 1))]:-$((at[k] + min_delay))}
  args+=(-delay "$((next - at[k]))" "$frames/$(printf %04d "${kept[k]}").xwd")
done
mkdir -p "$(dirname "$out")"
convert -loop 0 "${args[@]}" +dither -layers Optimize "$out"
echo "wrote $out (${#kept[@]} frames over $((at[-1] + min_delay)) / 100 s)"
