#!/usr/bin/env bash
# Remakes fuzz/corpus/picture/ from fuzz/picture_seeds.cpp (the same files
# every time).
set -euo pipefail
cd "$(dirname "$0")/.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
c++ -std=c++20 -O1 -o "$scratch/picture_seeds" fuzz/picture_seeds.cpp -lturbojpeg
mkdir -p fuzz/corpus/picture
"$scratch/picture_seeds" fuzz/corpus/picture
