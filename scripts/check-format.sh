#!/usr/bin/env bash
# Fails when clang-format, with the checkout's .clang-format, would change a C
# or C++ file, and names the files and the command that fixes them. The files:
# every one Git tracks or would track (untracked ones not ignored), or outside
# a Git checkout every one outside the build and output folders. Installs
# what is missing first (scripts/setup.sh), clang-format among it.
#   scripts/check-format.sh
set -euo pipefail
. "$(dirname "$0")/common.sh"
set_up

c_and_cpp='\.(c|cc|cpp|cxx|h|hh|hpp)$'
list_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard
  else
    local own_build
    own_build=./$(realpath -m --relative-to=. "$build")
    find . \( -path './build*' -o -path ./out -o -path "$own_build" \) -prune -o -type f -print |
      sed 's|^\./||'
  fi
}
files=()
while IFS= read -r file; do
  # A tracked file deleted in the working tree is no longer ours to check.
  if [ -f "$file" ]; then files+=("$file"); fi
done < <(list_files | grep -E "$c_and_cpp")
if [ ${#files[@]} -eq 0 ]; then exit 0; fi

status=0
report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1) || status=$?
if [ "$status" -eq 0 ]; then exit 0; fi
# Each change is reported as FILE:LINE:COLUMN: error: ...
mapfile -t unformatted < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' <<<"$report" | sort -u)
if [ ${#unformatted[@]} -eq 0 ]; then
  echo "$report" >&2
  echo "check-format.sh: clang-format failed (exit $status)" >&2
  exit "$status"
fi
{
  echo "These files differ from the format of .clang-format ($(clang-format --version)):"
  printf '  %s\n' "${unformatted[@]}"
  echo "Fix them with:"
  echo "  clang-format -i ${unformatted[*]}"
} >&2
exit 1
