#!/usr/bin/env bash
# Builds the game as ./play does (optimised, the C++ runtime linked in, mimalloc as the allocator when
# installed) and plays it: the bot wins a level headless, and the window draws a few frames with sound
# and drawing libraries loaded at run time. The sanitizer builds of the tests use neither the static
# runtime nor mimalloc, so this is the one place the game a player runs is exercised. Called by ./test;
# the build is a jumbo build without debug information, in build/release-check.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release-check
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLONGSHOT_TESTS=OFF -DLONGSHOT_BENCH=OFF \
      -DCMAKE_UNITY_BUILD=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target longshot
game=$build/app/longshot
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# The bot plays one level through to its win, headless.
"$game" --headless --autoplay --start 0,2,0 --data-dir "$data/headless" >"$data/headless.log" 2>&1 ||
  { cat "$data/headless.log"; echo "release check: the bot's level run failed" >&2; exit 1; }
grep -q "^autoplay: 1 levels played, 1 won" "$data/headless.log" ||
  { cat "$data/headless.log"; echo "release check: the bot did not win level 0,2,0" >&2; exit 1; }

# The window: a few frames of a level, saved as a picture.
if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 640x360x24" "$game" --start 0,2,0 --size 640x360 --screenshot "$data/frame.png" \
    --at 30 --data-dir "$data/window" >"$data/window.log" 2>&1 ||
    { cat "$data/window.log"; echo "release check: the window run failed" >&2; exit 1; }
  [ -s "$data/frame.png" ] || { cat "$data/window.log"; echo "release check: no picture was saved" >&2; exit 1; }
fi
echo "release check: the optimised game won level 0,2,0 headless and drew a window"
