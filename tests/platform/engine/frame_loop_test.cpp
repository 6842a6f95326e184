// The frame loop: one frame runs its phases in a fixed order (physics steps, starts, updates,
// routines and delayed calls, late updates, interface repaint, end-of-frame routines, removals), the
// clock caps long frames and scales time, and physics steps follow scaled time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/scene/reflect.h"
#include "platform/scene/scene_manager.h"
#include "tests/support/test_host.h"

namespace {

using platform::Routine;

std::vector<std::string> g_log;

class Phases final : public platform::Behaviour {
 public:
  float fixedDelta = -1.0f;
  bool sawFixedStep = false;
  bool paused = false;

  void Start() override {
    g_log.push_back("Start");
    StartRoutine(AfterPhysics());
    StartRoutine(EveryFrame());
    StartRoutine(AtEndOfFrame());
  }
  void FixedUpdate() override {
    g_log.push_back("FixedUpdate");
    fixedDelta = manager().clock().deltaTime();
    sawFixedStep = manager().clock().inFixedStep();
  }
  void Update() override {
    g_log.push_back("Update");
    Invoke("Called", 0.0f);
  }
  void LateUpdate() override { g_log.push_back("LateUpdate"); }
  void OnGUI() override { g_log.push_back("OnGUI"); }
  void OnDestroy() override { g_log.push_back("OnDestroy"); }
  void OnApplicationPause(bool p) override { paused = p; }
  void Called() { g_log.push_back("delayed call"); }

  Routine AfterPhysics() {
    for (;;) {
      co_await platform::WaitForFixedUpdate{};
      g_log.push_back("routine after physics step");
    }
  }
  Routine EveryFrame() {
    for (;;) {
      co_await platform::NextFrame{};
      g_log.push_back("routine");
    }
  }
  Routine AtEndOfFrame() {
    for (;;) {
      co_await platform::WaitForEndOfFrame{};
      g_log.push_back("routine at end of frame");
    }
  }
  static void Describe(platform::TypeBuilder<Phases>& t) { t.Call("Called", &Phases::Called); }
};

class FrameLoop : public testing::Test {
 protected:
  static void SetUpTestSuite() { platform::TypeRegistry::Global().Register<Phases>("PhasesForTests"); }
  void SetUp() override { g_log.clear(); }
};

using Log = std::vector<std::string>;

TEST_F(FrameLoop, OneFrameRunsItsPhasesInOrder) {
  testing_support::TestHost host;
  host.clock().SetFixedDeltaTime(1.0f / 60.0f);  // one physics step per 1/60 s frame
  auto* p = host.Create("p")->AddComponent<Phases>();
  host.Step(1);
  // No per-step callback before Start; the routines started in Start wait for their points.
  EXPECT_EQ(std::exchange(g_log, {}), (Log{"Start", "Update", "delayed call", "LateUpdate", "OnGUI", "routine at end of frame"}));
  host.Step(1);
  EXPECT_EQ(std::exchange(g_log, {}), (Log{"FixedUpdate", "routine after physics step", "Update", "routine", "delayed call",
                                           "LateUpdate", "OnGUI", "routine at end of frame"}));
  EXPECT_FLOAT_EQ(p->fixedDelta, 1.0f / 60.0f);
  EXPECT_TRUE(p->sawFixedStep);
  EXPECT_FALSE(host.clock().inFixedStep());
  // Removal comes after the end-of-frame routines.
  host.scenes().Destroy(&p->gameObject());
  host.Step(1);
  EXPECT_EQ(g_log.back(), "OnDestroy");
  EXPECT_EQ(g_log[g_log.size() - 2], "routine at end of frame");
}

TEST_F(FrameLoop, PhysicsStepsFollowScaledTimeWithACapPerFrame) {
  struct Case {
    float timeScale, stepSeconds, frameSeconds;
    std::vector<int> stepsPerFrame;
  };
  const Case cases[] = {
      {1.0f, 0.02f, 0.05f, {2, 3, 2, 3}},  // the remainder carries over
      {0.5f, 0.02f, 0.04f, {1, 1, 1}},
      {0.0f, 0.02f, 0.05f, {0, 0, 0}},      // paused: no step at all
      {1.0f, 0.001f, 1.0f, {16, 16}},       // a stalled frame counts as 1/3 s, capped at 16 steps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << ", step " << c.stepSeconds << ", frame " << c.frameSeconds);
    testing_support::TestHost host;
    host.clock().SetTimeScale(c.timeScale);
    host.clock().SetFixedDeltaTime(c.stepSeconds);
    std::vector<int> steps;
    for (size_t i = 0; i < c.stepsPerFrame.size(); ++i) {
      host.engine().Frame(c.frameSeconds);
      steps.push_back(host.engine().lastPhysicsSteps());
    }
    EXPECT_EQ(steps, c.stepsPerFrame);
  }
}

TEST_F(FrameLoop, FreezingTimeRunsNoStepEvenWithARemainderLeft) {
  testing_support::TestHost host;
  host.engine().Frame(0.05f);  // 2 steps of 0.02 s, 0.01 s left over
  ASSERT_EQ(host.engine().lastPhysicsSteps(), 2);
  // The bullet camera freezes time and shortens the step to its minimum in the same frame.
  host.clock().SetTimeScale(0.0f);
  host.clock().SetFixedDeltaTime(0.0f);
  for (int i = 0; i < 3; ++i) {
    host.engine().Frame(1.0f / 60.0f);
    EXPECT_EQ(host.engine().lastPhysicsSteps(), 0) << "frozen frame " << i;
  }
}

TEST_F(FrameLoop, TheClockCapsLongFramesAndKeepsScaledAndRealTimeApart) {
  testing_support::TestHost host;
  platform::Clock& clock = host.clock();
  clock.SetTimeScale(0.5f);
  host.engine().Frame(2.0f);  // a stall
  EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(clock.deltaTime(), 1.0f / 6.0f);
  host.engine().Frame(0.1f);
  EXPECT_NEAR(clock.unscaledTime(), 1.0 / 3.0 + 0.1, 1e-6);
  EXPECT_NEAR(clock.time(), 1.0 / 6.0 + 0.05, 1e-6);
  EXPECT_EQ(clock.frameCount(), 2u);
  host.engine().Frame(-1.0f);  // a clock that went backwards counts as no time
  EXPECT_EQ(clock.unscaledDeltaTime(), 0.0f);
  host.engine().Frame(std::nanf(""));  // and so does one that gave no number
  EXPECT_EQ(clock.unscaledDeltaTime(), 0.0f);
  EXPECT_NEAR(clock.unscaledTime(), 1.0 / 3.0 + 0.1, 1e-6);
  for (float bad : {-3.0f, std::nanf("")}) {
    clock.SetTimeScale(bad);
    EXPECT_EQ(clock.timeScale(), 0.0f);
    clock.SetFixedDeltaTime(bad);
    EXPECT_EQ(clock.fixedDeltaTime(), platform::Clock::kMinFixedDeltaTime);
  }
  clock.SetTimeScale(1.0f);
  host.engine().Frame(0.1f);
  EXPECT_NEAR(clock.time(), 1.0 / 6.0 + 0.05 + 0.1, 1e-6);
}

TEST_F(FrameLoop, TheEngineIsReachableWhileItLivesAndPauseReachesStartedBehaviours) {
  EXPECT_FALSE(platform::Engine::HasCurrent());
  {
    testing_support::TestHost host;
    EXPECT_TRUE(platform::Engine::HasCurrent());
    EXPECT_EQ(&platform::Engine::Current(), &host.engine());
    auto* p = host.Create("p")->AddComponent<Phases>();
    host.Step(1);
    host.engine().SetApplicationPaused(true);
    EXPECT_TRUE(p->paused);
  }
  EXPECT_FALSE(platform::Engine::HasCurrent());
}

}  // namespace
