#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every harness for a fixed time,
# starting from its seed corpus in fuzz/corpus/<name>/. Inputs that grow the
# coverage are kept in build/fuzz/corpus/<name>/ (the repository's seeds are
# not touched); a crash is written to build/fuzz/artifacts/ and fails the
# script.
#   scripts/fuzz.sh [SECONDS]   (default: 60 per harness)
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
  echo "== fuzz_$name for ${seconds}s"
  if ! "$harness" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$artifacts" "$corpus" "fuzz/corpus/$name" 2>"build/fuzz/$name.log"; then
    status=1
    echo "fuzz_$name found a failure; see build/fuzz/$name.log and $artifacts"
  fi
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "build/fuzz/$name.log" || true
done
exit $status
