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

# clang-format on the PATH, else a versioned one (clang-format-14, ...).
find_clang_format() {
  command -v clang-format ||
    compgen -c clang-format- | grep -E '^clang-format-[0-9]+$' | sort -t- -k3 -n | tail -n 1
}
clang_format="$(find_clang_format || true)"
if [[ -z "$clang_format" ]] && command -v apt-get >/dev/null; then
  # A fresh machine: install it from Debian as scripts/setup.sh would, so that
  # CI can check the layout before anything is built.
  echo "check-format: installing clang-format" >&2
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    clang-format >/dev/null
  clang_format="$(find_clang_format || true)"
fi
if [[ -z "$clang_format" ]]; then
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
  CLANG_FORMAT="$clang_format" xargs -0 -r -P "$(nproc)" -n 16 sh -c '
    for file; do
      [ -f "$file" ] || continue  # deleted but still in the index
      "$CLANG_FORMAT" --style=file:.clang-format --dry-run -Werror "$file" >/dev/null 2>&1 ||
        echo "$file"
    done' check-format | sort)

if ((${#differs[@]})); then
  printf '%s\n' "${differs[@]}"
  echo "check-format: ${#differs[@]} of ${#files[@]} files differ from .clang-format" >&2
  exit 1
fi
echo "check-format: all ${#files[@]} files formatted"
