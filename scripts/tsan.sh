#!/usr/bin/env bash
# Builds the platform services and preferences tests and the gameplay tests with the thread sanitizer and
# runs them: the services answer from a worker thread and the game must only ever see those answers on its
# main thread, and the preferences store saves from a writer thread of its own. Called by ./test; extra
# arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/tsan
targets=(platform_services_tests platform_prefs_tests game_services_tests game_core_tests)
# One build at a time: runs started side by side wait here for each other's build (flock, when the
# system has it).
mkdir -p "$build"
if command -v flock >/dev/null; then
  exec 9>"$build/.build-lock"
  flock 9
fi
# A jumbo build, as ./test's (cmake/UnityBuild.cmake).
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLONGSHOT_TSAN=ON -DLONGSHOT_WERROR=ON \
      -DLONGSHOT_TESTS=ON -DLONGSHOT_BENCH=OFF -DLONGSHOT_WINDOW=OFF -DCMAKE_UNITY_BUILD=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"
pattern="^($(IFS='|'; echo "${targets[*]}"))\$"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -R "$pattern" "$@"
