#!/usr/bin/env bash
# Installs the Debian packages longshot needs, by name, only when some are missing.
#   scripts/deps.sh play   what ./play needs (build the game and open its window)
#   scripts/deps.sh test   what ./test needs as well (test and benchmark libraries, a virtual display,
#                          clang for the fuzz targets)
set -euo pipefail

play_packages=(cmake ninja-build g++ pkg-config nlohmann-json3-dev libstb-dev
               libglfw3-dev libgles-dev libegl-dev libopenal-dev fonts-dejavu-core)
test_packages=(googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth clang)

wanted=("${play_packages[@]}")
if [ "${1:-play}" = test ]; then wanted+=("${test_packages[@]}"); fi

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
