// The tween core through transform moves: timing, delays, loops, clocks, killing and removed targets.
#include <gtest/gtest.h>

#include "tests/platform/tween/tween_test_support.h"

namespace {
using platform::Ease;
using platform::LoopType;
using platform::Tween;
using platform::Tweens;
using platform::UpdateClock;
using platform::Vec3;
using tween_test::ExpectNear;
using tween_test::kFrame;
using tween_test::TweenFixture;

using TweenMove = TweenFixture;

TEST_F(TweenMove, ReachesItsEndAtItsDurationAndCompletesOnce) {
  platform::Transform& t = Make("crate");
  int completions = 0;
  // Linear is set because the default ease would put the halfway point at three quarters of the
  // way.
  Tween move = Tweens::Move(t, {4, 0, 2}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Run(0.5f);
  ExpectNear(t.position(), {2, 0, 1});
  EXPECT_TRUE(move.IsPlaying());
  Run(0.5f);
  // The last update must write the end value itself, so the comparison is exact, unlike the one at
  // halfway.
  EXPECT_EQ(t.position(), Vec3(4, 0, 2));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(move.IsActive());
  // Time running on past the end must neither complete the tween again nor leave it in the count.
  Run(1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens().Count(), 0u);
}

TEST_F(TweenMove, DefaultEaseIsOutQuad) {
  platform::Transform& t = Make("crate");
  Tweens::MoveX(t, 1.0f, 1.0f);
  Run(0.5f);
  // OutQuad at halfway is 1 - (1 - 0.5)^2 = 0.75; a linear move would give 0.5.
  EXPECT_NEAR(t.position().x, 0.75f, 1e-5f);
}

TEST_F(TweenMove, ZeroDurationJumpsToTheEndAtTheNextUpdate) {
  platform::Transform& t = Make("crate");
  int done = 0;
  Tweens::Move(t, {0, 9, 0}, 0.0f).OnComplete([&] { ++done; });
  // Creating the tween does not touch the transform, even with no duration. The first update
  // writes the end and completes it.
  EXPECT_EQ(t.position(), Vec3());
  host.Step(1, kFrame);
  EXPECT_EQ(t.position(), Vec3(0, 9, 0));
  EXPECT_EQ(done, 1);
}

TEST_F(TweenMove, DelayWaitsAndTheStartIsReadWhenTheDelayEnds) {
  platform::Transform& t = Make("crate");
  Tweens::MoveX(t, 4.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
  Run(0.25f);
  EXPECT_EQ(t.position().x, 0.0f);
  // The tween must run from 2 to 4, reaching 3 halfway. Had it read its start when it was made, it
  // would run from 0 to 4 and be at 2 there.
  t.SetPosition({2, 0, 0});  // moved by someone else while the tween waits
  Run(0.25f);
  EXPECT_EQ(t.position().x, 2.0f);
  Run(0.25f);
  EXPECT_NEAR(t.position().x, 3.0f, 1e-5f);
  Run(0.25f);
  EXPECT_EQ(t.position().x, 4.0f);
}

TEST_F(TweenMove, AxisMoveLeavesTheOtherAxesToOtherCode) {
  platform::Transform& t = Make("crate", {0, 5, 0});
  Tweens::LocalMoveX(t, 2.0f, 0.5f).SetEase(Ease::Linear);
  Run(0.25f);
  // Keeps the tween's x and changes the other two axes in the middle of the move. A tween that
  // wrote the whole vector would put y back to 5 and z to 0.
  t.SetLocalPosition({t.localPosition().x, 7, 1});
  Run(0.25f);
  EXPECT_EQ(t.localPosition(), Vec3(2, 7, 1));
}

struct LoopCase {
  const char* name;
  LoopType type;
  // A negative count loops without end.
  int loops;
  std::vector<std::pair<float, float>> samples;  // (seconds, x)
  int stepCompletes;
  bool activeAtEnd;
};

TEST_F(TweenMove, LoopsRestartOrGoBackAndForthTheGivenNumberOfTimes) {
  // In yoyo x2, 0.625 s is 0.125 s into the way back, so x is 1 - 0.25 = 0.75. In the endless case
  // 20 loops take 10 s, so at 10.25 s loop 21 is halfway forwards. It ends at 10.5 s, the 21st
  // step, and at 10.625 s loop 22 is a quarter of the way back.
  const LoopCase cases[] = {
      {"restart x3", LoopType::Restart, 3, {{0.25f, 0.5f}, {0.75f, 0.5f}, {1.25f, 0.5f}, {1.5f, 1.0f}}, 3, false},
      {"yoyo x2", LoopType::Yoyo, 2, {{0.25f, 0.5f}, {0.5f, 1.0f}, {0.625f, 0.75f}, {1.0f, 0.0f}}, 2, false},
      {"yoyo x3", LoopType::Yoyo, 3, {{0.75f, 0.5f}, {1.25f, 0.5f}, {1.5f, 1.0f}}, 3, false},
      {"yoyo endless", LoopType::Yoyo, -1, {{0.75f, 0.5f}, {10.25f, 0.5f}, {10.625f, 0.75f}}, 21, true},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before left running, so that each case starts with no tweens.
    tweens().KillAll();
    platform::Transform& t = Make(c.name);
    int steps = 0, completions = 0;
    Tween tw = Tweens::LocalMoveX(t, 1.0f, 0.5f)
                   .SetEase(Ease::Linear)
                   .SetLoops(c.loops, c.type)
                   .OnStepComplete([&] { ++steps; })
                   .OnComplete([&] { ++completions; });
    float now = 0.0f;
    for (const auto& [at, x] : c.samples) {
      Run(at - now);
      now = at;
      EXPECT_NEAR(t.localPosition().x, x, 1e-5f) << "at " << at << " s";
    }
    // The last loop counts as a step as well as completing the tween, so three loops give three
    // steps and one completion.
    EXPECT_EQ(steps, c.stepCompletes);
    EXPECT_EQ(completions, c.activeAtEnd ? 0 : 1);
    EXPECT_EQ(tw.IsActive(), c.activeAtEnd);
  }
}

TEST_F(TweenMove, RelativeHopTwiceAsABackAndForthLoopEndsWhereItStarted) {
  platform::Transform& chest = Make("chest", {0, 1, 0});
  // Relative makes 2 a distance: y goes from 1 to 3 in the first loop, and the second brings it
  // back to 1. As an absolute target it would stop at 2.
  Tweens::MoveY(chest, 2.0f, 0.25f).SetRelative().SetEase(Ease::InOutSine).SetLoops(2, LoopType::Yoyo);
  Run(0.25f);
  EXPECT_EQ(chest.position().y, 3.0f);
  Run(0.25f);
  EXPECT_EQ(chest.position().y, 1.0f);
}

struct ClockCase {
  UpdateClock clock;
  float timeScale;
  float x;      // after 0.5 s of real time, on a 1 s linear move
  int updates;  // per-update callbacks seen
};

TEST_F(TweenMove, EachClockAdvancesByItsOwnTime) {
  // Half a second takes 4 frames of 0.125 s, hence 4 updates on the frame clocks and 8 on physics
  // steps of 0.0625 s. At half speed the scaled tween still updates each frame but covers half the
  // way. At time scale 0 the scaled and physics tweens get no update callbacks at all, rather than
  // updates of zero length.
  const ClockCase cases[] = {
      {UpdateClock::Scaled, 1.0f, 0.5f, 4},      {UpdateClock::Scaled, 0.5f, 0.25f, 4},
      {UpdateClock::Scaled, 0.0f, 0.0f, 0},      {UpdateClock::Unscaled, 0.0f, 0.5f, 4},
      {UpdateClock::Unscaled, 0.5f, 0.5f, 4},    {UpdateClock::PhysicsStep, 1.0f, 0.5f, 8},
      {UpdateClock::PhysicsStep, 0.0f, 0.0f, 0},
  };
  host.clock().SetFixedDeltaTime(0.0625f);  // two physics steps per frame at time scale 1
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "clock " << static_cast<int>(c.clock) << " scale " << c.timeScale);
    tweens().KillAll();
    host.clock().SetTimeScale(c.timeScale);
    platform::Transform& t = Make("crate");
    int updates = 0;
    Tweens::MoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(c.clock).OnUpdate([&] { ++updates; });
    Run(0.5f);
    EXPECT_NEAR(t.position().x, c.x, 1e-5f);
    EXPECT_EQ(updates, c.updates);
  }
}

TEST_F(TweenMove, PausedTweenHoldsAndPlaysOnWhenResumed) {
  platform::Transform& t = Make("crate");
  Tween tw = Tweens::MoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear);
  Run(0.25f);
  tw.Pause();
  // Time spent paused is not caught up later: the move resumes at 0.25 and needs the remaining
  // 0.75 s.
  Run(0.5f);
  EXPECT_NEAR(t.position().x, 0.25f, 1e-6f);
  EXPECT_FALSE(tw.IsPlaying());
  tw.Play();
  Run(0.75f);
  EXPECT_EQ(t.position().x, 1.0f);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenMove, KeptTweenPlaysBackwardsToItsStartAndRestarts) {
  platform::Transform& t = Make("panel");
  int completions = 0, rewinds = 0;
  // Without SetAutoKill(false) the tween would be dropped on completion, and the handle could not
  // play it backwards or restart it.
  Tween tw = Tweens::LocalMoveX(t, 1.0f, 0.5f)
                 .SetEase(Ease::Linear)
                 .SetAutoKill(false)
                 .OnComplete([&] { ++completions; })
                 .OnRewind([&] { ++rewinds; });
  Run(0.5f);
  EXPECT_TRUE(tw.IsComplete());
  EXPECT_TRUE(tw.IsActive());
  // Playing back to the start calls OnRewind and stops the tween there, but keeps it active for
  // Restart. Only the two forward runs count as completions.
  tw.PlayBackwards();
  Run(0.25f);
  EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-6f);
  Run(0.25f);
  EXPECT_EQ(t.localPosition().x, 0.0f);
  EXPECT_EQ(rewinds, 1);
  EXPECT_FALSE(tw.IsPlaying());
  tw.Restart();
  Run(0.5f);
  EXPECT_EQ(t.localPosition().x, 1.0f);
  EXPECT_EQ(completions, 2);
}

using TweenKill = TweenFixture;

TEST_F(TweenKill, ByTargetStopsThatTargetsTweensOnlyAndWithoutCallbacks) {
  platform::Transform& a = Make("a");
  platform::Transform& b = Make("b");
  int aDone = 0, bDone = 0;
  Tweens::Move(a, {1, 0, 0}, 1.0f).OnComplete([&] { ++aDone; });
  Tweens::Scale(a, 2.0f, 1.0f).OnComplete([&] { ++aDone; });
  Tweens::Move(b, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++bDone; });
  Run(0.5f);
  EXPECT_TRUE(Tweens::IsTweening(&a));
  // A plain kill leaves the target where the last update put it, so this position must still hold
  // a second later.
  const Vec3 heldAt = a.position();
  // Returns how many tweens it stopped: the move and the scale, which share the target a.
  EXPECT_EQ(Tweens::KillTweensOf(&a), 2);
  EXPECT_FALSE(Tweens::IsTweening(&a));
  Run(1.0f);
  EXPECT_EQ(a.position(), heldAt);
  EXPECT_EQ(aDone, 0);
  EXPECT_EQ(bDone, 1);
  EXPECT_EQ(b.position(), Vec3(1, 0, 0));
}

TEST_F(TweenKill, KillWithCompleteJumpsToTheEndAndCallsCompletionOnce) {
  platform::Transform& t = Make("a");
  int done = 0;
  // Killed at 0.25 s, still within its 1 s delay: completing must reach the end even though the
  // move has not begun.
  Tween tw = Tweens::Move(t, {3, 0, 0}, 2.0f).SetDelay(1.0f).OnComplete([&] { ++done; });
  Run(0.25f);
  tw.Kill(true);
  EXPECT_EQ(t.position(), Vec3(3, 0, 0));
  EXPECT_EQ(done, 1);
  // The handle now refers to a finished tween, so a second kill must do nothing, even when asked
  // to complete.
  tw.Kill(true);
  Run(3.0f);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenKill, CompletionCallbackMayKillOtherTweensAndStartNewOnes) {
  platform::Transform& a = Make("a");
  platform::Transform& b = Make("b");
  int bDone = 0;
  Tween next;
  // Runs while the tweens are being updated, and also kills by the target of the very tween that
  // is completing. Both the removal and the new tween must leave the pass in progress intact.
  Tweens::MoveX(a, 1.0f, 0.25f).OnComplete([&] {
    Tweens::KillTweensOf(&b);
    Tweens::KillTweensOf(&a);
    next = Tweens::MoveX(a, 5.0f, 0.25f).SetEase(Ease::Linear);
  });
  Tweens::MoveX(b, 1.0f, 1.0f).OnComplete([&] { ++bDone; });
  Run(0.25f);
  EXPECT_EQ(a.position().x, 1.0f);  // the new tween does not run in the pass that made it
  EXPECT_TRUE(next.IsActive());
  Run(0.25f);
  EXPECT_EQ(a.position().x, 5.0f);
  EXPECT_EQ(bDone, 0);
}

using TweenTarget = TweenFixture;

TEST_F(TweenTarget, RemovedObjectStopsItsTweensQuietly) {
  platform::Transform& t = Make("bird");
  platform::SceneObject* other = host.Create("gauge holder");
  auto* gauge = other->AddComponent<tween_test::Gauge>();
  int updates = 0, done = 0;
  Tweens::Move(t, {1, 0, 0}, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++done; });
  Tweens::ShakePosition(t, 1.0f).OnComplete([&] { ++done; });
  // The getter and setter hold a plain pointer to the gauge. Passing the gauge as the target as
  // well is what ties the tween to its lifetime and stops it before that pointer goes stale.
  platform::TweenFloat(
      gauge, [gauge] { return gauge->value; }, [gauge](float v) { gauge->value = v; }, 1.0f, 1.0f)
      .OnComplete([&] { ++done; });
  Run(0.25f);
  const int updatesBefore = updates;
  host.scenes().Destroy(&t.gameObject());
  host.scenes().Destroy(other);
  host.Step(1, kFrame);  // removed at the end of this frame
  Run(1.0f);
  EXPECT_EQ(updates, updatesBefore + 1);  // the frame that asked for the removal still moved it
  EXPECT_EQ(done, 0);
  EXPECT_EQ(tweens().Count(), 0u);
}

TEST_F(TweenTarget, LinkedBehaviourRemovalStopsTheTweenBeforeItsCallbackRuns) {
  platform::Transform& t = Make("door");
  auto* owner = host.Create("owner")->AddComponent<tween_test::Gauge>();
  // The door stays alive, so the target alone would not stop this move. SetLink ties it to owner,
  // through which the completion callback writes.
  Tweens::MoveX(t, 1.0f, 0.5f).SetLink(owner).OnComplete([owner] { owner->value = 42.0f; });
  host.scenes().Destroy(owner);
  Run(1.0f);
  EXPECT_EQ(tweens().Count(), 0u);
  // Short of 1, so the tween was stopped on the way and did not finish.
  EXPECT_LT(t.position().x, 1.0f);
}

TEST_F(TweenTarget, DelayedCallRunsOnceOnItsClock) {
  int calls = 0;
  host.clock().SetTimeScale(0.0f);
  Tweens::DelayedCall(0.5f, [&] { ++calls; }).SetUpdate(UpdateClock::Unscaled);
  // Adding 100 instead of 1 lets the total show which call ran: exactly 1 means the unscaled one
  // ran once and this one not at all.
  Tweens::DelayedCall(0.5f, [&] { calls += 100; });  // scaled: frozen
  Run(0.375f);
  EXPECT_EQ(calls, 0);
  Run(0.25f);
  EXPECT_EQ(calls, 1);
}

}  // namespace
