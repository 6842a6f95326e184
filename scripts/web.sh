#!/usr/bin/env bash
# Builds the game for the browser with Debian's emscripten into build/web (incremental): the page and
# its files end up in build/web/app/web/ (index.html, longshot.js, longshot.wasm, longshot.data), and
# the browser test's playwright-core (pinned in tests/web/package-lock.json) in build/web/node/.
#   scripts/web.sh          optimised build (-O2), what ./play --web serves
#   scripts/web.sh -O1      quicker to build (LONGSHOT_WEB_OPT=1 does the same); ./test builds -O2
# Jobs: $LONGSHOT_JOBS, else every core this process may use.
set -euo pipefail
cd "$(dirname "$0")/.."
opt="${LONGSHOT_WEB_OPT:-2}"
for a in "$@"; do
  case "$a" in
    -O1) opt=1 ;;
    -O2) opt=2 ;;
    *) echo "scripts/web.sh: unknown argument $a (use -O1 or -O2)" >&2; exit 2 ;;
  esac
done
scripts/deps.sh web
build=build/web
jobs="${LONGSHOT_JOBS:-$(nproc)}"
# emcc's optimiser runs on Node.js and needs the modules Debian's packages keep there.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# ccache, when there is one, keeps rebuilds after a branch switch short. A jumbo build, as ./test's
# (cmake/UnityBuild.cmake).
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); else launcher=(); fi
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O$opt -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O$opt -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS_RELEASE="-O$opt" -DCMAKE_UNITY_BUILD=ON "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs" --target longshot_web

# playwright-core for the browser test, from the lock file, again only when the lock changed.
node_dir="$build/node"
if ! cmp -s tests/web/package-lock.json "$node_dir/package-lock.json" 2>/dev/null || [ ! -d "$node_dir/node_modules" ]; then
  mkdir -p "$node_dir"
  cp tests/web/package.json tests/web/package-lock.json "$node_dir/"
  (cd "$node_dir" && npm ci --no-audit --no-fund --loglevel=error)
fi
echo "web build: $build/app/web/index.html"
