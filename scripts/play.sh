#!/usr/bin/env bash
# Sets everything up and plays the game: in a window where there is a display,
# otherwise the headless autoplay, which drives the game as a player would and
# prints a play-by-play.
#   scripts/play.sh [extra coaster options]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
binary=build/release/app/coaster
if [[ -n "${DISPLAY:-}" ]] && "$binary" --has-window 2>/dev/null; then
  exec "$binary" "$@"
fi
exec "$binary" --headless --autoplay "$@"
