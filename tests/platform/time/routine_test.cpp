// Routines and named calls: scaled waits follow the time scale while real waits do not, a routine
// never outlives its owner (disable, destroy, deactivate or stop: its frame is destroyed and its
// locals' destructors run), an owner may disable or remove itself from inside its own routine, and
// routines and delayed calls can be started and cancelled by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/reflect.h"
#include "platform/scene/scene_manager.h"
#include "tests/support/test_host.h"

namespace {

using platform::Routine;
using platform::RoutineHandle;

// Sets a flag when destroyed: a local of a routine tells whether its frame was torn down.
struct Sentinel {
  bool* destroyed;
  ~Sentinel() { *destroyed = true; }
};

class Timed final : public platform::Behaviour {
 public:
  bool scaledDone = false, realDone = false, localGone = false, ranPastStop = false;
  int ticks = 0;
  float namedDelay = -1.0f;
  double namedFinishedAt = -1.0;
  std::vector<std::string> calls;
  bool gate = false;
  bool* goneFlag = nullptr;  // where routine locals report their destruction, if not localGone

  bool* Gone() { return goneFlag ? goneFlag : &localGone; }

  Routine WaitScaled(float s) {
    co_await platform::WaitForSeconds{s};
    scaledDone = true;
  }
  Routine WaitReal(float s) {
    co_await platform::WaitForSecondsRealtime{s};
    realDone = true;
  }
  // Ticks once per frame for ever, with a local whose destructor reports the frame's end.
  Routine TickForever() {
    Sentinel s{Gone()};
    for (;;) {
      ++ticks;
      co_await platform::NextFrame{};
    }
  }
  // Ticks at every routine point whose wait is over: a condition that is always true.
  Routine Spin() {
    for (;;) {
      ++ticks;
      co_await platform::WaitUntil{[] { return true; }};
    }
  }
  // Counts its resumes in hits[index]; waits a frame or for an always-true condition, turn about.
  Routine Counted(std::vector<int>* hits, size_t index) {
    for (int turn = 0;; ++turn) {
      ++(*hits)[index];
      if (turn % 2) co_await platform::NextFrame{};
      else co_await platform::WaitUntil{[] { return true; }};
    }
  }
  Routine Instant() {
    calls.push_back("instant");
    co_return;
  }
  Routine LevelComplete(float delay) {
    namedDelay = delay;
    co_await platform::WaitForSeconds{delay};
    namedFinishedAt = manager().clock().time();
  }
  Routine Gated() {
    co_await platform::WaitUntil{[this] { return gate; }};
    calls.push_back("gate opened");
  }
  Routine DisableSelf() {
    Sentinel s{Gone()};
    co_await platform::NextFrame{};
    SetEnabled(false);  // stops this very routine: it must not be resumed again
    co_await platform::NextFrame{};
    ranPastStop = true;
  }
  Routine DestroySelf() {
    Sentinel s{Gone()};
    co_await platform::NextFrame{};
    manager().Destroy(&gameObject());
    co_await platform::NextFrame{};
    ranPastStop = true;
  }
  Routine DeactivateSelf() {
    Sentinel s{Gone()};
    co_await platform::NextFrame{};
    gameObject().SetActive(false);
    StopAllRoutines();  // a second stop of the same routine is harmless
    ++ticks;            // the rest of this step still runs...
    co_await platform::WaitForSeconds{0.0f};
    ranPastStop = true;  // ...but never the next one
  }
  void Ring() { calls.push_back("Ring"); }
  void Chime() { calls.push_back("Chime"); }

  static void Describe(platform::TypeBuilder<Timed>& t) {
    t.RoutineNamed("LevelComplete", &Timed::LevelComplete).Call("Ring", &Timed::Ring).Call("Chime", &Timed::Chime);
  }
};

class Routines : public testing::Test {
 protected:
  static void SetUpTestSuite() { platform::TypeRegistry::Global().Register<Timed>("TimedForTests"); }
  Timed* Make(const char* name = "timed") { return host().Create(name)->AddComponent<Timed>(); }
  // Made on first use: the table tests make one engine per case instead.
  testing_support::TestHost& host() {
    if (!host_) host_ = std::make_unique<testing_support::TestHost>();
    return *host_;
  }
  std::unique_ptr<testing_support::TestHost> host_;
};

TEST_F(Routines, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
  struct Case {
    float timeScale;
    int frames;  // of 1/60 s real time
    bool scaledDone, realDone;
  };
  const Case cases[] = {
      {1.0f, 59, false, false}, {1.0f, 61, true, true},   {0.5f, 61, false, true},
      {0.5f, 121, true, true},  {0.0f, 61, false, true},  {0.0f, 600, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << ", " << c.frames << " frames");
    testing_support::TestHost h;
    h.clock().SetTimeScale(c.timeScale);
    auto* t = h.Create("t")->AddComponent<Timed>();
    t->StartRoutine(t->WaitScaled(1.0f));
    t->StartRoutine(t->WaitReal(1.0f));
    h.Step(c.frames);
    EXPECT_EQ(t->scaledDone, c.scaledDone);
    EXPECT_EQ(t->realDone, c.realDone);
  }
}

TEST_F(Routines, ARoutineStopsWithItsOwnerAndItsLocalsAreDestroyed) {
  enum class Way { Disable, DestroyBehaviour, DestroyObject, DeactivateObject, DeactivateParent, StopHandle, StopAll };
  const Way ways[] = {Way::Disable, Way::DestroyBehaviour, Way::DestroyObject, Way::DeactivateObject,
                      Way::DeactivateParent, Way::StopHandle, Way::StopAll};
  for (Way way : ways) {
    SCOPED_TRACE(testing::Message() << "way " << static_cast<int>(way));
    testing_support::TestHost h;
    platform::SceneObject* parent = h.Create("parent");
    platform::SceneObject* o = h.Create("o");
    o->transform().SetParent(&parent->transform());
    auto* t = o->AddComponent<Timed>();
    platform::Ref<Timed> ref = t;
    bool gone = false;
    t->goneFlag = &gone;
    RoutineHandle handle = t->StartRoutine(t->TickForever());
    ASSERT_FALSE(handle.IsNull());
    h.Step(3);
    EXPECT_EQ(t->ticks, 4);  // once at the start, then once a frame
    EXPECT_TRUE(t->IsRoutineRunning(handle));
    switch (way) {
      case Way::Disable: t->SetEnabled(false); break;
      case Way::DestroyBehaviour: h.scenes().Destroy(t); break;
      case Way::DestroyObject: h.scenes().Destroy(o); break;
      case Way::DeactivateObject: o->SetActive(false); break;
      case Way::DeactivateParent: parent->SetActive(false); break;
      case Way::StopHandle: t->StopRoutine(handle); break;
      case Way::StopAll: t->StopAllRoutines(); break;
    }
    const bool removed = way == Way::DestroyBehaviour || way == Way::DestroyObject;
    if (!removed) {
      EXPECT_TRUE(gone) << "stopped at once";
      EXPECT_FALSE(t->IsRoutineRunning(handle));
    }
    const int ticksAtStop = t->ticks;
    h.Step(5);
    EXPECT_TRUE(gone);
    if (removed) {
      EXPECT_FALSE(ref);
    } else {
      EXPECT_EQ(t->ticks, ticksAtStop) << "never resumed again";
      // Waking the owner again does not bring the routine back.
      t->SetEnabled(true);
      parent->SetActive(true);
      o->SetActive(true);
      h.Step(2);
      EXPECT_EQ(t->ticks, ticksAtStop);
    }
    EXPECT_EQ(h.scenes().routines().RunningCount(), 0u);
  }
}

TEST_F(Routines, ARoutineMayDisableRemoveOrDeactivateItsOwnOwner) {
  using Start = Routine (Timed::*)();
  const Start starts[] = {&Timed::DisableSelf, &Timed::DestroySelf, &Timed::DeactivateSelf};
  for (Start start : starts) {
    testing_support::TestHost h;
    auto* t = h.Create("self")->AddComponent<Timed>();
    platform::Ref<Timed> ref = t;
    bool gone = false;
    t->goneFlag = &gone;
    t->StartRoutine((t->*start)());
    h.Step(1);
    EXPECT_TRUE(gone);
    if (ref) {
      EXPECT_FALSE(t->ranPastStop);
    }
    h.Step(5);
    if (ref) {
      EXPECT_FALSE(t->ranPastStop);
    }
    EXPECT_EQ(h.scenes().routines().RunningCount(), 0u);
  }
}

TEST_F(Routines, RoutinesStartByNameWithOneArgument) {
  Timed* t = Make();
  RoutineHandle h = t->StartRoutine("LevelComplete", 2.0f);
  EXPECT_FALSE(h.IsNull());
  EXPECT_EQ(t->namedDelay, 2.0f);
  host().Step(119);
  EXPECT_EQ(t->namedFinishedAt, -1.0);
  host().Step(2);
  EXPECT_NEAR(t->namedFinishedAt, 2.0, 1.0 / 60.0 + 1e-6);
  // Integers widen to float; the operation can be called by name too; unknown names do nothing.
  EXPECT_FALSE(t->StartRoutine("LevelComplete", 6).IsNull());
  EXPECT_EQ(t->namedDelay, 6.0f);
  EXPECT_TRUE(t->CallByName("LevelComplete", 1.5f));
  EXPECT_EQ(t->namedDelay, 1.5f);
  EXPECT_TRUE(t->StartRoutine("LevelFailed", 1.0f).IsNull());
  EXPECT_FALSE(t->CallByName("NoSuchCall"));
  // Not on a disabled behaviour.
  t->SetEnabled(false);
  EXPECT_TRUE(t->StartRoutine("LevelComplete", 1.0f).IsNull());
}

TEST_F(Routines, DelayedCallsByNameRunOnceInScaledTimeAndCanBeCancelled) {
  Timed* t = Make();
  t->Invoke("Ring", 1.0f);
  t->Invoke("Chime", 0.5f);
  EXPECT_TRUE(t->IsInvoking("Ring"));
  host().Step(29);
  EXPECT_TRUE(t->calls.empty());
  host().Step(2);
  EXPECT_EQ(t->calls, (std::vector<std::string>{"Chime"}));
  t->CancelInvoke("Ring");
  EXPECT_FALSE(t->IsInvoking("Ring"));
  host().Step(60);
  EXPECT_EQ(t->calls, (std::vector<std::string>{"Chime"}));

  // Frozen while the time scale is 0.
  t->calls.clear();
  host().clock().SetTimeScale(0.0f);
  t->Invoke("Ring", 0.25f);
  host().Step(60);
  EXPECT_TRUE(t->calls.empty());
  host().clock().SetTimeScale(1.0f);
  host().Step(16);
  EXPECT_EQ(t->calls, (std::vector<std::string>{"Ring"}));
  EXPECT_FALSE(t->IsInvoking("Ring"));

  // Repeating calls until cancelled; cancelling everything at once; calls die with their owner.
  t->calls.clear();
  t->InvokeRepeating("Chime", 0.1f, 0.5f);
  host().Step(60);  // 1 s: at 0.1 and 0.6
  EXPECT_EQ(t->calls.size(), 2u);
  t->CancelInvoke();
  host().Step(60);
  EXPECT_EQ(t->calls.size(), 2u);
  t->Invoke("Ring", 0.1f);
  host().scenes().Destroy(t);
  host().Step(30);  // ASan would see a call on the freed owner
  EXPECT_EQ(host().scenes().Find("timed")->GetComponent<Timed>(), nullptr);
}

TEST_F(Routines, WaitsForConditionsOtherRoutinesAndTheEndOfTheFrame) {
  Timed* t = Make();
  t->StartRoutine(t->Gated());
  host().Step(5);
  EXPECT_TRUE(t->calls.empty());
  t->gate = true;
  host().Step(1);
  EXPECT_EQ(t->calls, (std::vector<std::string>{"gate opened"}));

  // A routine that finishes during its first step gives a null handle.
  EXPECT_TRUE(t->StartRoutine(t->Instant()).IsNull());
  EXPECT_EQ(t->calls.back(), "instant");
  // Awaiting another routine waits until it has finished.
  RoutineHandle inner = t->StartRoutine(t->WaitScaled(0.5f));
  struct Outer {
    static Routine Run(Timed* self, RoutineHandle h, bool* done) {
      co_await h;
      *done = self->scaledDone;
    }
  };
  bool sawInnerDone = false;
  t->StartRoutine(Outer::Run(t, inner, &sawInnerDone));
  host().Step(20);
  EXPECT_FALSE(sawInnerDone);
  host().Step(20);
  EXPECT_TRUE(sawInnerDone);
}

TEST_F(Routines, AStoppedRoutinesSlotReusedInTheSameFrameIsResumedOncePerFrame) {
  host().clock().SetFixedDeltaTime(10.0f);  // no physics step passes in between to tidy up
  Timed* t = Make();
  RoutineHandle first = t->StartRoutine(t->TickForever());
  host().Step(1);
  t->StopRoutine(first);
  t->ticks = 0;
  RoutineHandle second = t->StartRoutine(t->Spin());  // takes the freed slot
  EXPECT_NE(second, first);
  EXPECT_FALSE(t->IsRoutineRunning(first));
  EXPECT_EQ(host().scenes().routines().RunningCount(t), 1u);
  for (int frame = 1; frame <= 5; ++frame) {
    host().Step(1);
    EXPECT_EQ(t->ticks, 1 + frame);
  }
  EXPECT_EQ(host().scenes().routines().RunningCount(t), 1u);
}

TEST_F(Routines, ManyRoutinesStartedAndStoppedOverManyFramesEachResumeOncePerFrame) {
  host().clock().SetFixedDeltaTime(0.05f);  // physics passes on some frames only
  Timed* a = Make("a");
  Timed* b = Make("b");
  std::vector<int> hits;
  std::vector<RoutineHandle> handles;
  std::vector<bool> live;
  auto start = [&](Timed* owner) {
    hits.push_back(0);
    live.push_back(true);
    handles.push_back(owner->StartRoutine(owner->Counted(&hits, hits.size() - 1)));
  };
  for (int i = 0; i < 200; ++i) start(i % 2 ? a : b);
  for (int frame = 0; frame < 40; ++frame) {
    const std::vector<int> before = hits;
    host().Step(1);
    size_t running = 0;
    for (size_t i = 0; i < hits.size(); ++i) {
      ASSERT_EQ(hits[i] - before[i], live[i] ? 1 : 0) << "routine " << i << " in frame " << frame;
      running += live[i];
    }
    ASSERT_EQ(host().scenes().routines().RunningCount(), running);
    // Stop every third live one, start some more (which reuse the freed slots).
    for (size_t i = static_cast<size_t>(frame % 3); i < handles.size(); i += 3)
      if (live[i]) {
        (i % 2 ? a : b)->StopRoutine(handles[i]);
        live[i] = false;
      }
    for (int k = 0; k < 40; ++k) start(k % 2 ? a : b);
  }
  size_t ofA = 0;
  for (size_t i = 0; i < live.size(); ++i) ofA += live[i] && i % 2;
  EXPECT_EQ(host().scenes().routines().RunningCount(a), ofA);
  b->SetEnabled(false);
  EXPECT_EQ(host().scenes().routines().RunningCount(), ofA);
}

}  // namespace
