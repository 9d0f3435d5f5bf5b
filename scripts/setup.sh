#!/usr/bin/env bash
# Installs everything the build, the tests and the program need, from
# Debian's packages, and fetches the source packages the Windows build
# cross-builds into $sources (${CAROUSEL_SOURCES:-$build/_deps/src}, see
# scripts/common.sh). Where apt has no source entries, it first adds deb-src
# entries derived from the machine's own to /etc/apt/sources.list.d/ (and
# says so). Idempotent: does nothing when all is in place. Installs as root,
# or through sudo. One line a step; apt's output is kept in
# $build/_deps/logs/apt-*.log and printed only when apt fails.
#   scripts/setup.sh
set -euo pipefail
. "$(dirname "$0")/common.sh"

packages=(
  cmake ninja-build nasm dpkg-dev xz-utils g++ clang-format
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
  wine wine64 xvfb xdotool x11-apps x11-utils imagemagick python3
  # Desktops of two monitors for the end-to-end tests: Xorg's dummy driver, set up with xrandr.
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
  googletest
  clang libclang-rt-14-dev libjpeg62-turbo-dev libstb-dev
  # The second Direct3D 9 runtime of the end-to-end tests runs on Vulkan, in software.
  mesa-vulkan-drivers libvulkan1
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# apt's own output, some 100 lines on a fresh machine, is shown only on failure.
logs=$build/_deps/logs
apt_logged() {
  local log=$logs/apt-$1.log
  shift
  rm -f "$log"
  logged --whole "$log" "$@"
}

# A change to the system's apt sources, said where it is made.
add_apt_sources() {
  echo "Adding deb-src entries (derived from this machine's apt sources) to $2"
  as_root install -m 644 "$1" "$2"
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# Source entries for Debian's source packages, derived from the binary entries
# this machine already has.
src_list=/etc/apt/sources.list.d/carousel-deb-src.sources
need_update=0
if ! apt-get indextargets 2>/dev/null | grep -q '^Identifier: Sources'; then
  if [ ! -f "$src_list" ]; then
    tmp=$(mktemp)
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      [ "$f" = "$src_list" ] && continue
      # deb822: keep each stanza whose Types include deb, as deb-src.
      awk 'BEGIN { RS = ""; ORS = "\n\n" }
           /(^|\n)Types:([^\n]* )?deb( |\n|$)/ {
             sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >> "$tmp"
    done
    if [ -f /etc/apt/sources.list ]; then
      sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list > "$tmp.list"
      if [ -s "$tmp.list" ]; then
        add_apt_sources "$tmp.list" /etc/apt/sources.list.d/carousel-deb-src.list
      fi
      rm -f "$tmp.list"
    fi
    if [ -s "$tmp" ]; then
      add_apt_sources "$tmp" "$src_list"
    fi
    rm -f "$tmp"
  fi
  need_update=1
fi

if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
  echo "Updating apt's package lists"
  apt_logged update as_root apt-get update -q
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing with their dependencies: ${missing[*]}"
  apt_logged install as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Debian's libjpeg-turbo, cross-built with its SIMD code by cmake/LibJpegTurbo.cmake.
if ! compgen -G "$sources/libjpeg-turbo-[0-9]*/" >/dev/null; then
  echo "Fetching Debian's libjpeg-turbo source package into $sources"
  mkdir -p "$sources"
  (cd "$sources" && apt_logged source apt-get source -q libjpeg-turbo)
fi
