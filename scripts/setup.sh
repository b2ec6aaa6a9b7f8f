#!/usr/bin/env bash
# Installs the Debian packages the game needs (only those missing) and builds
# the given preset (default: release).
#   scripts/setup.sh [debug|release|asan|asan-clang]
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-release}"

packages=(
  build-essential cmake ninja-build pkg-config
  libglm-dev libbullet-dev libsqlite3-dev libsdl2-dev libpugixml-dev libcurl4-openssl-dev
  libstb-dev libturbojpeg0-dev libgtest-dev libgmock-dev libbenchmark-dev clang-format
  libcpp-httplib-dev libssl-dev openssl ca-certificates python3 clang libclang-rt-14-dev
  fonts-dejavu-core xvfb xauth
  clang libclang-rt-14-dev
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi

cmake --preset "$preset" >/dev/null
cmake --build "build/$preset" -j "$(nproc)"
