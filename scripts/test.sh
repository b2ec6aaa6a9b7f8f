#!/usr/bin/env bash
# Sets everything up and runs every test: the unit tests and the scenario
# scripts, through CTest.
#   scripts/test.sh [debug|asan]   (default: debug)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
scripts/setup.sh "$preset"
ctest --preset "$preset" -j "$(nproc)" --timeout 300
