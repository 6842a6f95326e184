#!/usr/bin/env bash
# The libFuzzer targets of fuzz/, built with clang (address and undefined-behaviour sanitizers, fuzzer
# coverage) in build/fuzz, which is configured once and then rebuilt incrementally.
#   scripts/fuzz.sh TARGET SECONDS   run one target for that long; its corpus grows in build/fuzz/corpus/TARGET
#   scripts/fuzz.sh --smoke [RUNS]   every target for RUNS inputs (default 3000) from the seeds only, as ./test does
#   scripts/fuzz.sh --list           the targets
# Every target starts from seeds: the shipped content (scenes, templates, maps) or fuzz/seeds/. A crash
# leaves its input in build/fuzz/artifacts/ and the script fails; rerun that input with
#   build/fuzz/fuzz/TARGET build/fuzz/artifacts/TARGET-crash-...
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(content_fuzz map_records_fuzz prefs_fuzz script_fuzz command_line_fuzz)
build=build/fuzz

usage() { sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; }
if [ $# -eq 0 ]; then usage >&2; exit 2; fi
if [ "$1" = --list ]; then printf '%s\n' "${targets[@]}"; exit 0; fi
mode=one
if [ "$1" = --smoke ]; then
  mode=smoke
  runs=${2:-3000}
else
  target=$1
  seconds=${2:-}
  known=0
  for t in "${targets[@]}"; do [ "$t" = "$target" ] && known=1; done
  if [ $known -eq 0 ]; then echo "fuzz.sh: unknown target \"$target\" (see --list)" >&2; exit 2; fi
  if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then echo "fuzz.sh: SECONDS must be a whole number above 0" >&2; exit 2; fi
fi
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is not installed (scripts/deps.sh test installs it); no fuzzing"
  [ $mode = smoke ] && exit 0
  exit 2
fi

# Configure (quick when nothing changed); ninja rebuilds only what changed. One build at a time: runs started side by
# side wait here for each other's build (flock, when the system has it).
mkdir -p "$build"
if command -v flock >/dev/null; then
  exec 9>"$build/.build-lock"
  flock 9
fi
# Unoptimised (-O0): the build takes half the CPU time of -O1, and the build, not the smoke's few
# thousand inputs, is what the smoke costs. A jumbo build, as ./test's (cmake/UnityBuild.cmake). For long runs, LONGSHOT_FUZZ_OPT=1 builds at -O1 (the flags
# change, so everything rebuilds).
opt="-O${LONGSHOT_FUZZ_OPT:-0}"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="$opt -gline-tables-only" \
  -DLONGSHOT_SANITIZE=ON -DLONGSHOT_FUZZ=ON -DLONGSHOT_TESTS=OFF -DLONGSHOT_BENCH=OFF -DLONGSHOT_WINDOW=OFF \
  -DCMAKE_UNITY_BUILD=ON "${launcher[@]}" >/dev/null
# The build speaks only when it fails (clang's warnings differ from the main build's and are not errors here).
wanted=("${targets[@]}")
[ $mode = one ] && wanted=("$target")
buildlog=$(mktemp)
if ! cmake --build "$build" -j "${LONGSHOT_JOBS:-$(nproc)}" --target "${wanted[@]}" >"$buildlog" 2>&1; then
  grep -v '^\[' "$buildlog" | tail -60 >&2
  rm -f "$buildlog"
if command -v flock >/dev/null; then flock -u 9; fi
  echo "fuzz.sh: the fuzz build failed" >&2
  exit 1
fi
rm -f "$buildlog"

# Seeds, rebuilt each time from the content and fuzz/seeds/ (cheap), so they follow the content. Each
# run rebuilds only its own targets' seeds, so runs of different targets may go side by side.
seeds=$build/seeds
mkdir -p "$build/artifacts"
make_seeds() {  # make_seeds TARGET
  local dir=$seeds/$1 f n line
  rm -rf "$dir"
  mkdir -p "$dir"
  case "$1" in
    content_fuzz)
      for f in content/scenes/*.json; do cp "$f" "$dir/scene-$(basename "$f")"; done
      for f in content/templates/*.json; do
        { printf '{"objects": [{"id": "a", "template": "fuzz"}]}\n----\n'; cat "$f"; } > "$dir/template-$(basename "$f")"
      done ;;
    map_records_fuzz)
      for f in content/maps/*.json; do
        [ "$(basename "$f")" = index.json ] && continue
        cp "$f" "$dir/map-$(basename "$f")"
        { printf '{"maps": ["Fuzz", "Fuzz"]}\n----\n'; cat "$f"; } > "$dir/indexed-$(basename "$f")"
      done ;;
    prefs_fuzz) cp fuzz/seeds/prefs/* "$dir/" ;;
    script_fuzz) cp fuzz/seeds/script/* "$dir/" ;;
    command_line_fuzz)
      # One command line a line, arguments separated by spaces; the target takes them separated by NULs.
      n=0
      while IFS= read -r line; do
        case "$line" in ''|'#'*) continue ;; esac
        n=$((n + 1))
        printf '%s' "$line" | tr ' ' '\0' > "$dir/line-$n"
      done < fuzz/seeds/command_lines.txt ;;
  esac
}
for t in "${wanted[@]}"; do make_seeds "$t"; done

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
run() {  # run TARGET CORPUS_DIR LIBFUZZER_OPTIONS...
  local t=$1 corpus=$2
  shift 2
  local log
  log=$(mktemp)
  local start=$SECONDS
  if ! "$build/fuzz/$t" "$@" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$build/artifacts/$t-" "$corpus" "$seeds/$t" >"$log" 2>&1; then
    tail -60 "$log" >&2
    echo "fuzz.sh: $t failed; its input is in $build/artifacts/" >&2
    rm -f "$log"
    return 1
  fi
  local done_runs
  done_runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  echo "fuzz: $t: $done_runs inputs in $((SECONDS - start)) s, no failure"
  rm -f "$log"
}

if [ $mode = smoke ]; then
  total=$SECONDS
  for t in "${targets[@]}"; do
    corpus=$(mktemp -d)
    status=0
    run "$t" "$corpus" -runs="$runs" -seed=1 || status=1
    rm -rf "$corpus"
    [ $status -eq 0 ] || exit 1
  done
  echo "fuzz: smoke of ${#targets[@]} targets in $((SECONDS - total)) s"
else
  mkdir -p "$build/corpus/$target"
  run "$target" "$build/corpus/$target" -max_total_time="$seconds"
fi
