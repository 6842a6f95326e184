#!/usr/bin/env bash
# Installs the Debian packages longshot needs, by name, only when some are missing.
#   scripts/deps.sh play   what ./play needs (build the game and open its window)
#   scripts/deps.sh test   what ./test needs as well (test and benchmark libraries, a virtual display,
#                          clang for the fuzz targets, the web build and the browser its test runs in)
#   scripts/deps.sh web    what the web build needs (scripts/web.sh, ./play --web)
set -euo pipefail

play_packages=(cmake ninja-build g++ pkg-config nlohmann-json3-dev libstb-dev
               libglfw3-dev libgles-dev libegl-dev libopenal-dev libmimalloc-dev fonts-dejavu-core)
test_packages=(googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth clang)
web_packages=(emscripten)
browser_packages=(chromium)

wanted=("${play_packages[@]}")
case "${1:-play}" in
  test) wanted+=("${test_packages[@]}" "${web_packages[@]}" "${browser_packages[@]}") ;;
  web) wanted+=("${web_packages[@]}") ;;
esac

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Node.js and npm may come from elsewhere than Debian (both in one package): only a missing command counts.
if [ "${1:-play}" != play ]; then
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
fi
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
