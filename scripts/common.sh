# shellcheck shell=bash
# Sourced by the project's scripts (bash): the checkout, its build folders,
# the parallelism, and configuring a build folder from CMakePresets.json.
#   root      the checkout; the caller is moved into it
#   build     ${CAROUSEL_BUILD_DIR:-build} as an absolute path: the Windows build
#   fuzz_build, bench_build
#             $build/native-fuzz and $build/native-bench, the native builds
#   sources   ${CAROUSEL_SOURCES:-$build/_deps/src}: the Debian source packages
#             scripts/setup.sh fetches for the Windows build
#   jobs      parallel build and test jobs: ${CAROUSEL_JOBS:-every core}
#   configure_build PRESET DIR [CMAKE_ARGS...]
#             configures DIR with the flags of configure preset PRESET
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

build=$(realpath -m "${CAROUSEL_BUILD_DIR:-build}")
fuzz_build=$build/native-fuzz
bench_build=$build/native-bench
sources=$(realpath -m "${CAROUSEL_SOURCES:-$build/_deps/src}")
jobs=${CAROUSEL_JOBS:-$(nproc)}

# The presets hold the flags; the folder follows CAROUSEL_BUILD_DIR.
configure_build() {
  local preset=$1 dir=$2
  shift 2
  local args=()
  if [ "$preset" = windows ]; then args+=(-DCAROUSEL_SOURCES="$sources"); fi
  cmake --preset "$preset" -B "$dir" "${args[@]}" "$@"
}
