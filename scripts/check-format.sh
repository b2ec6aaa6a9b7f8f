#!/usr/bin/env bash
# Lists the project's own C++ sources that clang-format (.clang-format at the
# root) would change, and fails when there is any. Build trees and anything
# git ignores are left out.
#   scripts/check-format.sh            every source of the project
#   scripts/check-format.sh FILE...    just these
# Reformat a listed file with `clang-format -i FILE`.
set -euo pipefail
given=()
for file in "$@"; do given+=("$(realpath -m "$file")"); done  # before leaving the caller's folder
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is not installed (scripts/setup.sh installs it)" >&2
  exit 2
fi

files=()
if ((${#given[@]})); then
  files=("${given[@]}")
elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # Tracked and new files alike, never what .gitignore keeps out (build/).
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- \
    '*.cpp' '*.h' '*.hpp' '*.cc' | sort -u)
else
  mapfile -t files < <(find . -path './build*' -prune -o -type f \
    \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' \) -print |
    sed 's|^\./||' | sort)
fi

# One clang-format per file, several at a time; each prints its file when it differs.
mapfile -t differs < <(printf '%s\0' "${files[@]}" |
  xargs -0 -r -P "$(nproc)" -n 16 sh -c '
    for file; do
      [ -f "$file" ] || continue  # deleted but still in the index
      clang-format --style=file:.clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || echo "$file"
    done' check-format | sort)

if ((${#differs[@]})); then
  printf '%s\n' "${differs[@]}"
  echo "check-format: ${#differs[@]} of ${#files[@]} files differ from .clang-format" >&2
  exit 1
fi
echo "check-format: all ${#files[@]} files formatted"
