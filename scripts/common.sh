# shellcheck shell=bash
# Sourced by the project's scripts (bash): the checkout, its build folders,
# the parallelism, and configuring a build folder from CMakePresets.json.
#   root      the checkout; the caller is moved into it
#   build     ${CAROUSEL_BUILD_DIR:-build} as an absolute path: the Windows build
#   fuzz_build, bench_build
#             $build/native-fuzz and $build/native-bench, the native builds
#   sources   ${CAROUSEL_SOURCES:-$build/_deps/src}: the Debian source packages
#             scripts/setup.sh fetches for the Windows build
#   jobs      parallel build, test and fuzz jobs: ${CAROUSEL_JOBS:-every core}, also
#             exported as CMAKE_BUILD_PARALLEL_LEVEL
#   configure_build PRESET DIR [CMAKE_ARGS...]
#             configures DIR with the flags of configure preset PRESET
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

build=$(realpath -m "${CAROUSEL_BUILD_DIR:-build}")
fuzz_build=$build/native-fuzz
bench_build=$build/native-bench
sources=$(realpath -m "${CAROUSEL_SOURCES:-$build/_deps/src}")
jobs=${CAROUSEL_JOBS:-$(nproc)}
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "CAROUSEL_JOBS must be a positive number of jobs, not '$jobs'" >&2
  exit 2
fi
# libjpeg-turbo's own build runs "cmake --build" inside ours, which reads this.
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs

# The presets hold the flags; the folder follows CAROUSEL_BUILD_DIR.
configure_build() {
  local preset=$1 dir=$2
  shift 2
  local args=()
  if [ "$preset" = windows ]; then args+=(-DCAROUSEL_SOURCES="$sources"); fi
  cmake --preset "$preset" -B "$dir" "${args[@]}" "$@"
}
