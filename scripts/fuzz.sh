#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every harness for a fixed time,
# starting from its seed corpus in fuzz/corpus/<name>/ (and with the words of
# fuzz/<name>.dict, where there is one). Inputs that grow the
# coverage are kept in build/fuzz/corpus/<name>/ (the repository's seeds are
# not touched); a crash is written to build/fuzz/artifacts/ and fails the
# script.
#   scripts/fuzz.sh [SECONDS]   (default: 60 per harness)
# FUZZ_SEED=N fixes libFuzzer's random seed, so that a short run (CI's)
# takes the same path through the inputs every time.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
jobs="${FUZZ_BUILD_JOBS:-8}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

status=0
for harness in build/fuzz/fuzz/fuzz_*; do
  [[ -x "$harness" ]] || continue
  name="${harness##*/fuzz_}"
  corpus="build/fuzz/corpus/$name"
  artifacts="build/fuzz/artifacts/$name/"
  mkdir -p "$corpus" "$artifacts"
  options=()
  if [[ -f "fuzz/$name.dict" ]]; then options+=(-dict="fuzz/$name.dict"); fi
  if [[ -n "${FUZZ_SEED:-}" ]]; then options+=(-seed="$FUZZ_SEED"); fi
  echo "== fuzz_$name for ${seconds}s"
  if ! "$harness" "${options[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$artifacts" "$corpus" "fuzz/corpus/$name" 2>"build/fuzz/$name.log"; then
    status=1
    echo "fuzz_$name found a failure; see build/fuzz/$name.log and $artifacts"
  fi
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "build/fuzz/$name.log" || true
done
exit $status
