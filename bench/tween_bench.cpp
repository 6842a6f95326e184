// How long one frame's tween update takes with 5,000 tweens running: moves of scene objects, getter /
// setter floats (the shape of interface fills and slider values) and shakes. Run by hand in a Release
// build: ./tween_bench
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"

namespace {
constexpr int kTweens = 5000;
constexpr float kFrame = 1.0f / 60.0f;

using platform::Ease;
using platform::LoopType;
using platform::Tweens;

void Report(benchmark::State& state, platform::Engine& engine) {
  state.counters["tweens"] = static_cast<double>(engine.tweens().Count());
  state.SetItemsProcessed(state.iterations() * kTweens);
}

// Endless back-and-forth moves of 5,000 objects' local positions.
void BM_TweenUpdate_5000Moves(benchmark::State& state) {
  platform::Engine engine;
  for (int i = 0; i < kTweens; ++i) {
    platform::SceneObject* o = engine.scenes().CreateObject("crate" + std::to_string(i));
    Tweens::LocalMove(o->transform(), {static_cast<float>(i % 97), 3.0f, 1.0f}, 0.5f + (i % 7) * 0.25f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) engine.tweens().Update(platform::TweenUpdate::Normal, kFrame, kFrame);
  Report(state, engine);
}
BENCHMARK(BM_TweenUpdate_5000Moves);

// Floats through getters and setters, each guarded by a live target.
void BM_TweenUpdate_5000Floats(benchmark::State& state) {
  platform::Engine engine;
  platform::SceneObject* holder = engine.scenes().CreateObject("canvas");
  std::vector<float> values(kTweens, 0.0f);
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[static_cast<size_t>(i)];
    platform::TweenFloat(&holder->transform(), [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + (i % 5))
        .SetEase(Ease::OutBack)
        .SetLoops(-1, LoopType::Restart);
  }
  for (auto _ : state) {
    engine.tweens().Update(platform::TweenUpdate::Normal, kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  Report(state, engine);
}
BENCHMARK(BM_TweenUpdate_5000Floats);

// Endless position shakes (a path of 10 swings per second each).
void BM_TweenUpdate_5000Shakes(benchmark::State& state) {
  platform::Engine engine;
  for (int i = 0; i < kTweens; ++i) {
    platform::SceneObject* o = engine.scenes().CreateObject("camera" + std::to_string(i));
    Tweens::ShakePosition(o->transform(), 1.0f, 0.5f).SetLoops(-1);
  }
  for (auto _ : state) engine.tweens().Update(platform::TweenUpdate::Normal, kFrame, kFrame);
  Report(state, engine);
}
BENCHMARK(BM_TweenUpdate_5000Shakes);

// 1,000 sequences of five children each (move, join scale, interval, callback, move back).
void BM_TweenUpdate_1000SequencesOf5(benchmark::State& state) {
  platform::Engine engine;
  int calls = 0;
  for (int i = 0; i < kTweens / 5; ++i) {
    platform::Transform& t = engine.scenes().CreateObject("coin" + std::to_string(i))->transform();
    platform::Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveY(t, 2.0f, 0.25f))
        .Join(Tweens::Scale(t, 1.5f, 0.25f))
        .Append(Tweens::LocalMoveX(t, 1.0f, 0.25f))
        .AppendInterval(0.1f)
        .AppendCallback([&calls] { ++calls; })
        .Append(Tweens::LocalMoveY(t, 0.0f, 0.25f))
        .Join(Tweens::Scale(t, 1.0f, 0.25f))
        .SetLoops(-1, LoopType::Restart);
  }
  for (auto _ : state) engine.tweens().Update(platform::TweenUpdate::Normal, kFrame, kFrame);
  benchmark::DoNotOptimize(calls);
  Report(state, engine);
}
BENCHMARK(BM_TweenUpdate_1000SequencesOf5);

}  // namespace
