// What the engine foundation costs per frame and per load: one frame with 10,000 behaviours that
// update, one frame with 10,000 routines waiting (and with 10,000 resuming every frame), and loading a
// 5,000-object scene from JSON (the parsed file cached, and parsed afresh). Run by hand in a Release
// build: ./engine_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/content_library.h"
#include "platform/scene/reflect.h"
#include "platform/scene/scene_manager.h"
#include "tests/support/test_host.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

class Ticker final : public platform::Behaviour {
 public:
  float total = 0.0f;
  void Update() override { total += manager().clock().deltaTime(); }
};

class Waiter final : public platform::Behaviour {
 public:
  int resumes = 0;
  platform::Routine Sleep() {
    co_await platform::WaitForSeconds{1e9f};
    ++resumes;
  }
  platform::Routine EveryFrame() {
    for (;;) {
      co_await platform::NextFrame{};
      ++resumes;
    }
  }
};

// A component with the usual mix of designer fields, for the load benchmark.
class LoadProbe final : public platform::Behaviour {
 public:
  float speed = 0.0f;
  int health = 0;
  std::string label;
  platform::Vec3 offset;
  platform::Ref<platform::Transform> root;
  static void Describe(platform::TypeBuilder<LoadProbe>& t) {
    t.Field("speed", &LoadProbe::speed)
        .Field("health", &LoadProbe::health)
        .Field("label", &LoadProbe::label)
        .Field("offset", &LoadProbe::offset)
        .Field("root", &LoadProbe::root);
  }
};

void BM_Frame_10000UpdatingBehaviours(benchmark::State& state) {
  testing_support::TestHost host;
  for (int i = 0; i < 10000; ++i) host.Create("t" + std::to_string(i))->AddComponent<Ticker>();
  host.Step(2);
  for (auto _ : state) host.engine().Frame(kFrame);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Frame_10000UpdatingBehaviours)->Unit(benchmark::kMicrosecond);

// 100 behaviours with 100 routines each; `everyFrame` says whether they resume each frame or sleep.
void RoutineFrame(benchmark::State& state, bool everyFrame) {
  testing_support::TestHost host;
  for (int i = 0; i < 100; ++i) {
    auto* w = host.Create("w" + std::to_string(i))->AddComponent<Waiter>();
    for (int r = 0; r < 100; ++r) w->StartRoutine(everyFrame ? w->EveryFrame() : w->Sleep());
  }
  host.Step(2);
  for (auto _ : state) host.engine().Frame(kFrame);
  state.counters["routines"] = static_cast<double>(host.scenes().routines().RunningCount());
  state.SetItemsProcessed(state.iterations() * 10000);
}
void BM_Frame_10000WaitingRoutines(benchmark::State& state) { RoutineFrame(state, false); }
void BM_Frame_10000RoutinesResumedEachFrame(benchmark::State& state) { RoutineFrame(state, true); }
BENCHMARK(BM_Frame_10000WaitingRoutines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_10000RoutinesResumedEachFrame)->Unit(benchmark::kMicrosecond);

// 500 herds of a leader and 9 followers (nested children), each object with a transform and a
// LoadProbe whose reference points at its herd's leader: 5,000 objects.
std::string BigSceneJson() {
  std::string s = "{\"objects\": [\n";
  for (int h = 0; h < 500; ++h) {
    const std::string leader = "herd" + std::to_string(h);
    s += h ? ",\n" : "";
    s += "{\"id\": \"" + leader + "\", \"position\": [" + std::to_string(h) + ", 0, 3], \"rotation\": [0, " +
         std::to_string(h % 360) + ", 0], \"tag\": \"Animals\", \"components\": [{\"type\": \"LoadProbe\", \"speed\": 2.5, "
         "\"health\": 3, \"label\": \"leader\", \"offset\": [0, 1, 0], \"root\": \"" + leader + "\"}], \"children\": [";
    for (int c = 0; c < 9; ++c) {
      s += c ? ", " : "";
      s += "{\"id\": \"" + leader + "_" + std::to_string(c) + "\", \"position\": [" + std::to_string(c) +
           ", 0, 1], \"components\": [{\"type\": \"LoadProbe\", \"speed\": 1.5, \"health\": 1, \"label\": \"follower\", "
           "\"root\": \"" + leader + "\"}]}";
    }
    s += "]}";
  }
  return s + "\n]}\n";
}

struct BigContent {
  BigContent() {
    platform::TypeRegistry::Global().Register<LoadProbe>("LoadProbe");
    dir.WriteFile("scenes.json", R"({"scenes": ["Big"]})");
    dir.WriteFile("scenes/Big.json", BigSceneJson());
  }
  platform::EngineConfig Config() const {
    platform::EngineConfig c;
    c.contentDir = dir.path();
    return c;
  }
  testing_support::TempDir dir;
};

std::unique_ptr<testing_support::TestHost> HostFor(const BigContent& content) {
  auto host = std::make_unique<testing_support::TestHost>(content.Config());
  host->scenes().SetSceneList({"Big"});
  return host;
}

// The file parsed once and kept: building 5,000 objects (and removing the previous 5,000).
void BM_SceneLoad_5000Objects(benchmark::State& state) {
  BigContent content;
  auto host = HostFor(content);
  if (!host->scenes().LoadSceneNow("Big")) state.SkipWithError(host->scenes().lastLoadError().c_str());
  for (auto _ : state) {
    if (!host->scenes().LoadSceneNow("Big")) state.SkipWithError("load failed");
  }
  state.counters["objects"] = static_cast<double>(host->scenes().activeScene().objects().size());
}
BENCHMARK(BM_SceneLoad_5000Objects)->Unit(benchmark::kMillisecond);

// The first load of a run: reading and parsing the file too, into an empty scene.
void BM_SceneLoad_5000ObjectsFirstTime(benchmark::State& state) {
  BigContent content;
  for (auto _ : state) {
    state.PauseTiming();
    auto host = HostFor(content);
    state.ResumeTiming();
    if (!host->scenes().LoadSceneNow("Big")) state.SkipWithError(host->scenes().lastLoadError().c_str());
    state.PauseTiming();
    host.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SceneLoad_5000ObjectsFirstTime)->Unit(benchmark::kMillisecond);

}  // namespace
