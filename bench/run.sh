#!/usr/bin/env bash
# bench/run.sh [BUILD_DIR]: the performance table of the game in one go, from an optimised build made
# here (BUILD_DIR, default build/bench: -O2 -g, no sanitizers, benchmarks on):
#   herd      one frame of logic + physics with N walking deer in level 0,2,0, before ("idle") and after
#             ("play") BEGIN HUNT: median and p99 per frame (µs) and heap allocations per frame
#             (bench/herd_bench; the medians of REPS repetitions)
#   start-up  process start to the end of the first frame of a level, headless: from the start of the
#             process (its launch, by the clock of the shell that starts it, to the end of the first frame
#             as --stats gives it on the system clock), the whole process run of one frame (exit
#             included), and from the runner's start (--stats); an older GAME without the system-clock
#             figure shows "-" for the first
#   window    the window's --stats split (frames/s, update, draw, swap) at 1280x720 on 2 cores and at
#             1920x1080 on every core, under Xvfb with Mesa's llvmpipe (as many drawing threads as cores)
# Settings (environment): CORES (the cores the herd and start-up runs are pinned to, default "1"),
# REPS (herd repetitions, default 3), RUNS (start-up runs, default 15), LEVEL (the window's level,
# default 0,2,0), FRAMES (window frames, default 630: 600 after the warm-up), NARROW and WIDE (the core
# ranges of the two window runs, "A-B", default 0-1 and every core), SKIP (space-separated parts
# to leave out: herd startup window), PRIO (a command put before the pinned runs, e.g. "chrt -f 5" so
# that other processes on the core do not preempt them; needs the right to), HERD and GAME (other
# herd_bench and longshot executables, to compare with an older build). The machine's load average is
# printed with the table: on a shared machine, compare runs made at similar loads.
# The Debian package of Google Benchmark is a debug build of the library; that only affects its own
# bookkeeping between iterations, not the timed frames (each frame is timed by the benchmark itself).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench}
cores=${CORES:-1}
reps=${REPS:-3}
runs=${RUNS:-15}
level=${LEVEL:-0,2,0}
frames=${FRAMES:-630}
skip=" ${SKIP:-} "
cd "$root"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLONGSHOT_TESTS=OFF -DLONGSHOT_BENCH=ON >/dev/null
fi
cmake --build "$build" -j2 --target herd_bench longshot >/dev/null
exe=${GAME:-$build/app/longshot}
herd=${HERD:-$build/bench/herd_bench}
read -r -a prio <<<"${PRIO:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export MESA_SHADER_CACHE_DISABLE=true

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else print v[int((NR + 1) / 2)] }'; }

echo "longshot performance, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "build: $build ($(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")); herd: $herd; game: $exe"
echo

if [[ $skip != *" herd "* ]]; then
  "${prio[@]}" taskset -c "$cores" "$herd" --benchmark_filter='HerdFrame/' --benchmark_min_time=1 \
    --benchmark_repetitions="$reps" --benchmark_format=json >"$work/herd.json" 2>/dev/null
  echo "herd frame (logic + physics), pinned to core(s) $cores, medians of $reps repetitions"
  python3 - "$work/herd.json" <<'EOF'
import json, statistics, sys
runs = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") != "iteration" or "error_occurred" in b:
        continue
    name = b["run_name"].replace("/manual_time", "")
    runs.setdefault(name, []).append(b)
print(f"{'case':<22}{'median µs':>12}{'p99 µs':>12}{'cpu median':>12}{'cpu p99':>12}{'allocs/frame':>14}")
by = {}
for name, rs in runs.items():
    med = statistics.median(r["median_us"] for r in rs)
    p99 = statistics.median(r["p99_us"] for r in rs)
    allocs = statistics.median(r["allocs_per_frame"] for r in rs)
    cpu = [statistics.median(r[k] for r in rs) if k in rs[0] else float("nan") for k in ("cpu_median_us", "cpu_p99_us")]
    by[name] = med
    print(f"{name:<22}{med:>12.1f}{p99:>12.1f}{cpu[0]:>12.1f}{cpu[1]:>12.1f}{allocs:>14.2f}")
for phase in ("idle", "play"):
    a, b = by.get(f"HerdFrame/{phase}/200"), by.get(f"HerdFrame/{phase}/1000")
    if a and b:
        print(f"{phase}: the frame at 1000 costs {b / a:.1f}x the frame at 200")
EOF
  echo
fi

if [[ $skip != *" startup "* ]]; then
  : >"$work/outside" && : >"$work/first" && : >"$work/inside"
  # One shell pinned (and given PRIO) once runs the game as its direct child: the clock starts right
  # before the game's own process does, with no taskset or chrt loading in between.
  "${prio[@]}" taskset -c "$cores" bash -c '
    exe=$1 work=$2 runs=$3
    for i in $(seq "$runs"); do
      t0=$EPOCHREALTIME
      "$exe" --headless --data-dir "$work/data-$i" --start 0,2,0 --frames 1 --stats >"$work/start.txt"
      t1=$EPOCHREALTIME
      awk -v a="$t0" -v b="$t1" "BEGIN { printf \"%.2f\n\", (b - a) * 1000 }" >>"$work/outside"
      at=$(sed -n "s/.*first frame done .* at \([0-9.]*\) s.*/\1/p" "$work/start.txt")
      [ -n "$at" ] && awk -v a="$t0" -v b="$at" "BEGIN { printf \"%.2f\n\", (b - a) * 1000 }" >>"$work/first"
      sed -n "s/.*first frame done \([0-9.]*\) ms.*/\1/p" "$work/start.txt" >>"$work/inside"
    done' startup "$exe" "$work" "$runs"
  echo "start-up (headless, level 0,2,0, core(s) $cores, medians of $runs runs, a fresh data folder each)"
  echo "  process start to the end of the first frame: $(median <"$work/first") ms"
  echo "  process start to exit after one frame: $(median <"$work/outside") ms"
  echo "  runner start to the end of the first frame: $(median <"$work/inside") ms"
  echo
fi

if [[ $skip != *" window "* ]]; then
  command -v xvfb-run >/dev/null || { echo "window: no xvfb-run"; exit 0; }
  echo "window (--stats, level $level, $frames frames, Mesa llvmpipe under Xvfb)"
  all=$(nproc)
  for config in "1280x720 ${NARROW:-0-1}" "1920x1080 ${WIDE:-0-$((all - 1))}"; do
    set -- $config
    size=$1 list=$2
    n=$(( ${list#*-} - ${list%-*} + 1 ))
    # llvmpipe starts one drawing thread per core of the machine unless told: one per core of the run.
    line=$(LP_NUM_THREADS=$n taskset -c "$list" xvfb-run -a -s "-screen 0 ${size}x24" "$exe" --data-dir "$work/win-$size" \
             --start "$level" --frames "$frames" --size "$size" --stats 2>/dev/null | grep 'frames/s' || true)
    echo "  $size on $n cores: ${line#window: }"
  done
fi
