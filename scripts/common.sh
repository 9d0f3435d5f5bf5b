# shellcheck shell=bash
# Sourced by the project's scripts (bash): the checkout, its build folders,
# the parallelism, the set-up, configuring a build folder from
# CMakePresets.json, and commands whose output goes to a log.
#   root      the checkout; the caller is moved into it
#   build     ${CAROUSEL_BUILD_DIR:-build} as an absolute path: the Windows build
#   fuzz_build, bench_build
#             $build/native-fuzz and $build/native-bench, the native builds
#   sources   ${CAROUSEL_SOURCES:-$build/_deps/src}: the Debian source packages
#             scripts/setup.sh fetches for the Windows build
#   jobs      parallel build, test and fuzz jobs: ${CAROUSEL_JOBS:-every core}, also
#             exported as CMAKE_BUILD_PARALLEL_LEVEL
#   set_up    runs scripts/setup.sh, unless a script that started this one did
#   check_fuzz_seconds NAME VALUE
#             exits with one line on stderr unless VALUE, the fuzzing time NAME
#             gives, is a whole number of seconds from 2 (one per fuzzer) up
#   configure_build PRESET DIR [CMAKE_ARGS...]
#             configures DIR with the flags of configure preset PRESET
#   logged [--whole] LOG COMMAND [ARGS...]
#             runs COMMAND with its output appended to LOG alone; when it fails,
#             names LOG, prints its end (--whole: all of it) and exits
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

# libFuzzer reads a time of 0 as no limit: each of the two fuzzers needs a
# second at least. Nine digits at most, so that bash's arithmetic holds it.
check_fuzz_seconds() {
  if ! [[ "$2" =~ ^[1-9][0-9]{0,8}$ ]] || [ "$2" -lt 2 ]; then
    echo "$1 must be a whole number of seconds from 2 to 999999999 (half for each" \
      "of the two fuzzers), not '$2'" >&2
    exit 2
  fi
}

# The presets hold the flags; the folder follows CAROUSEL_BUILD_DIR.
configure_build() {
  local preset=$1 dir=$2
  shift 2
  local args=()
  if [ "$preset" = windows ]; then args+=(-DCAROUSEL_SOURCES="$sources"); fi
  cmake --preset "$preset" -B "$dir" "${args[@]}" "$@"
}

# Scripts start one another (test.sh runs check-format.sh and fuzz.sh): the
# first one sets up, the others it starts find the flag it exports. The flag
# holds the sources folder, which the set-up fills.
set_up() {
  if [ "${CAROUSEL_SET_UP:-}" != "$sources" ]; then
    scripts/setup.sh
    export CAROUSEL_SET_UP=$sources
  fi
}

# Long or chatty output kept out of the terminal until it is needed, as the
# dependency build keeps its logs (cmake/LibJpegTurbo.cmake).
logged() {
  local show=(tail -n 60) what="the end of its log"
  if [ "$1" = --whole ]; then show=(cat) what="its log"; shift; fi
  local log=$1 status=0
  shift
  mkdir -p "$(dirname "$log")"
  "$@" >>"$log" 2>&1 || status=$?
  if [ $status -ne 0 ]; then
    echo "$(basename "$0"): '$*' failed (exit $status); $what, $log:" >&2
    "${show[@]}" "$log" >&2
    exit $status
  fi
}
