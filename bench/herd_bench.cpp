// What one frame of game logic plus physics costs with a herd of N walking deer in the first free-roam
// level (0,2,0 of the shipped content), before the player pressed begin ("idle": the level camera is
// still on and no camera is tagged "MainCamera") and after ("play"). Each benchmark iteration is one
// frame of 1/60 s, timed on its own; the counters give the median and 99th percentile in microseconds
// and the heap allocations per frame in steady play. The same two figures are also given in the
// thread's own CPU time (cpu_median_us, cpu_p99_us): on a shared machine a frame's wall time includes
// the moments the thread was not running, which its CPU time leaves out. Run by hand in a Release
// build (bench/run.sh does):
//   ./herd_bench --benchmark_filter=HerdFrame
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <time.h>

#include "game/hud/ui_controller.h"
#include "game/services/level_start.h"
#include "platform/engine/engine.h"
#include "platform/scene/content_library.h"
#include "platform/scene/scene_manager.h"
#include "tests/support/test_host.h"

// Every heap allocation of the process is counted, so a frame's allocations can be read off. (g++
// cannot see that these replacements pair up and warns about a mismatch in inlined library code.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long long> gAllocations{0};
std::atomic<bool> gInFrame{false};
}  // namespace
// Called for each allocation inside a timed frame: a debugger's breakpoint here shows where a steady
// frame still allocates (gdb -ex 'break AllocationInFrame' ./herd_bench).
extern "C" [[gnu::noinline]] void AllocationInFrame() { asm volatile(""); }
// The address sanitizer has its own allocator, which some allocations reach past a replacement (its
// report: "alloc-dealloc-mismatch"); the sanitized build, which only smoke-runs this, counts nothing.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HERD_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(HERD_UNDER_ASAN)
constexpr bool kCountsAllocations = false;
#else
constexpr bool kCountsAllocations = true;
void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (gInFrame.load(std::memory_order_relaxed)) AllocationInFrame();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace {
constexpr float kFrame = 1.0f / 60.0f;

double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

enum class Phase { Idle, Play };

// The level with `count` deer spread on a grid in front of the player, each walking its own route.
struct Herd {
  explicit Herd(int count, Phase phase) : host(Config()) {
    std::vector<std::string> scenes;
    std::string error;
    if (!host.engine().content().LoadSceneList(scenes, &error)) {
      failure = error;
      return;
    }
    host.scenes().SetSceneList(scenes);
    if (!game::StartLevelFromCommandLine("0,2,0", error)) {
      failure = error;
      return;
    }
    host.Step(2);
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i) {
      const platform::Vec3 at{-60.0f + 120.0f * static_cast<float>(i % side) / static_cast<float>(side),
                              0.0f, 20.0f + 100.0f * static_cast<float>(i / side) / static_cast<float>(side)};
      if (!host.engine().content().Instantiate(platform::Prefab{"animal_deer"}, at, platform::Quat{})) {
        failure = "the deer template could not be copied";
        return;
      }
    }
    if (phase == Phase::Play) {
      if (game::UIController* ui = game::UIController::instance.Get()) ui->StartGame();
      else failure = "no HUD controller in the level";
    }
    host.Step(120);  // settle: starts, first routes, the begin camera switch
  }
  static platform::EngineConfig Config() {
    platform::EngineConfig c;
    c.seed = 7;
    return c;
  }
  testing_support::TestHost host;
  std::string failure;
};

void HerdFrame(benchmark::State& state, Phase phase) {
  Herd herd(static_cast<int>(state.range(0)), phase);
  if (!herd.failure.empty()) {
    state.SkipWithError(herd.failure.c_str());
    return;
  }
  std::vector<double> micros, cpuMicros;
  micros.reserve(1 << 16);
  cpuMicros.reserve(1 << 16);
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = gAllocations.load(std::memory_order_relaxed);
    const double c0 = ThreadCpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    gInFrame.store(true, std::memory_order_relaxed);
    herd.host.engine().Frame(kFrame);
    gInFrame.store(false, std::memory_order_relaxed);
    const auto t1 = std::chrono::steady_clock::now();
    cpuMicros.push_back((ThreadCpuSeconds() - c0) * 1e6);
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
    const double s = std::chrono::duration<double>(t1 - t0).count();
    micros.push_back(s * 1e6);
    state.SetIterationTime(s);
  }
  std::sort(micros.begin(), micros.end());
  std::sort(cpuMicros.begin(), cpuMicros.end());
  const auto at = [](const std::vector<double>& v, double q) {
    return v.empty() ? 0.0 : v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
  };
  state.counters["median_us"] = at(micros, 0.5);
  state.counters["p99_us"] = at(micros, 0.99);
  state.counters["cpu_median_us"] = at(cpuMicros, 0.5);
  state.counters["cpu_p99_us"] = at(cpuMicros, 0.99);
  if (kCountsAllocations) state.counters["allocs_per_frame"] =
      state.iterations() ? static_cast<double>(allocations) / static_cast<double>(state.iterations()) : 0.0;
}

void BM_HerdIdle(benchmark::State& state) { HerdFrame(state, Phase::Idle); }
void BM_HerdPlay(benchmark::State& state) { HerdFrame(state, Phase::Play); }
BENCHMARK(BM_HerdIdle)->Name("HerdFrame/idle")->Arg(10)->Arg(50)->Arg(200)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HerdPlay)->Name("HerdFrame/play")->Arg(10)->Arg(50)->Arg(200)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
