// Sequences: where Append, Join, Insert, intervals and callbacks put things in time; loops; ownership.
#include <gtest/gtest.h>

#include "tests/platform/tween/tween_test_support.h"

namespace {
using platform::Ease;
using platform::LoopType;
using platform::Sequence;
using platform::Transform;
using platform::Tween;
using platform::Tweens;
using tween_test::TweenFixture;

using TweenSequence = TweenFixture;

// Linear on purpose: with x starting at 0, it equals the share of the slide that has played, so
// the expected positions can be read straight from the times.
Tween Slide(Transform& t, float seconds) { return Tweens::LocalMoveX(t, 1.0f, seconds).SetEase(Ease::Linear); }

TEST_F(TweenSequence, AppendJoinInsertIntervalAndCallbackPlaceEachPartInTime) {
  Transform& a = Make("a");
  Transform& b = Make("b");
  Transform& c = Make("c");
  Transform& d = Make("d");
  std::vector<float> calledAt;
  int done = 0;
  float now = 0.0f;
  Sequence s = Tweens::NewSequence();
  // Append starts a part at the sequence's current end, Join at the start of the part appended
  // last, and Insert at the given time. The end moves from 1 to 1.5 with the interval, then to 1.5
  // + 0.25 + 1 = 2.75. Neither b nor d reaches past the end, so they leave the duration alone.
  s.Append(Slide(a, 1.0f))                  // 0 .. 1
      .Join(Slide(b, 0.5f))                 // 0 .. 0.5
      .AppendInterval(0.5f)                 // 1 .. 1.5
      .AppendCallback([&] { calledAt.push_back(static_cast<float>(host.clock().time())); })  // 1.5
      .Append(Slide(c, 1.0f).SetDelay(0.25f))            // 1.75 .. 2.75 (its delay is kept)
      .Insert(0.5f, Slide(d, 0.5f))                      // 0.5 .. 1
      .OnComplete([&] { ++done; });
  EXPECT_FLOAT_EQ(s.Duration(), 2.75f);

  struct Sample {
    float at, a, b, c, d;
  };
  // At 0.75 s, b has finished and d, begun at 0.5, is halfway through its 0.5 s. At 2.25 s, c has
  // played 0.5 s since its delay ended at 1.75.
  const Sample samples[] = {
      {0.25f, 0.25f, 0.5f, 0.0f, 0.0f}, {0.75f, 0.75f, 1.0f, 0.0f, 0.5f}, {1.5f, 1.0f, 1.0f, 0.0f, 1.0f},
      {2.25f, 1.0f, 1.0f, 0.5f, 1.0f},  {2.75f, 1.0f, 1.0f, 1.0f, 1.0f},
  };
  for (const Sample& p : samples) {
    // Run takes a span and not a point in time, so each sample advances by the difference from the
    // one before.
    Run(p.at - now);
    now = p.at;
    SCOPED_TRACE(testing::Message() << "at " << p.at << " s");
    EXPECT_NEAR(a.localPosition().x, p.a, 1e-5f);
    EXPECT_NEAR(b.localPosition().x, p.b, 1e-5f);
    EXPECT_NEAR(c.localPosition().x, p.c, 1e-5f);
    EXPECT_NEAR(d.localPosition().x, p.d, 1e-5f);
  }
  ASSERT_EQ(calledAt.size(), 1u);
  EXPECT_FLOAT_EQ(calledAt[0], 1.5f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(tweens().Count(), 0u);
}

struct SequenceLoopCase {
  LoopType type;
  float midSecondLoop;  // x of the child a quarter into the second loop
  float end;
  // A child completes when it is played forwards to its end. Restart does that in both loops; the
  // second Yoyo loop plays the child backwards, so it counts once.
  int childCompletions;
};

TEST_F(TweenSequence, LoopsReplayChildrenAndCallbacksAndCompleteOnce) {
  // One loop lasts 1 s: 0.5 s of slide, then 0.5 s of interval. At 1.25 s, Restart is 0.25 s into
  // the slide again, so x is 0.5. Yoyo has come back to 0.75 s on the sequence's own time, still
  // inside the interval, so x is still 1.
  const SequenceLoopCase cases[] = {
      {LoopType::Restart, 0.5f, 1.0f, 2},
      {LoopType::Yoyo, 1.0f, 0.0f, 1},
  };
  for (const SequenceLoopCase& c : cases) {
    SCOPED_TRACE(c.type == LoopType::Restart ? "restart" : "yoyo");
    tweens().KillAll();
    Transform& t = Make("t");
    int childDone = 0, called = 0, done = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Slide(t, 0.5f).OnComplete([&] { ++childDone; }))
        .AppendInterval(0.5f)
        .AppendCallback([&] { ++called; })
        .SetLoops(2, c.type)
        .OnComplete([&] { ++done; });
    Run(1.25f);  // a quarter into the second loop
    EXPECT_NEAR(t.localPosition().x, c.midSecondLoop, 1e-5f);
    Run(0.75f);
    EXPECT_EQ(t.localPosition().x, c.end);
    EXPECT_EQ(childDone, c.childCompletions);
    // The callback sits at 1 s, exactly where Yoyo turns round: it runs on the way forward and is
    // not repeated on the way back.
    EXPECT_EQ(called, c.type == LoopType::Restart ? 2 : 1);
    EXPECT_EQ(done, 1);
  }
}

TEST_F(TweenSequence, NestedSequencePlaysInsideItsParentOnTheParentsClock) {
  Transform& t = Make("t");
  // With scaled time frozen, the inner sequence, which keeps its default clock, can move only if
  // the outer one drives it with unscaled time.
  host.clock().SetTimeScale(0.0f);
  Sequence inner = Tweens::NewSequence();
  inner.AppendInterval(0.25f).Append(Slide(t, 0.5f));
  Sequence outer = Tweens::NewSequence();
  outer.AppendInterval(0.25f).Append(inner).SetUpdate(platform::UpdateClock::Unscaled);
  // The slide starts after both intervals, at 0.25 + 0.25 = 0.5 s, so 0.75 s is its halfway point
  // and 1 s its end.
  Run(0.75f);
  EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-5f);
  Run(0.25f);
  EXPECT_EQ(t.localPosition().x, 1.0f);
  EXPECT_FALSE(outer.IsActive());
}

TEST_F(TweenSequence, ChildOfARemovedObjectIsSkippedWhileTheRestPlaysOn) {
  Transform& gone = Make("gone");
  Transform& kept = Make("kept");
  int goneDone = 0, done = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(Slide(gone, 1.0f).OnComplete([&] { ++goneDone; }))
      .Join(Slide(kept, 1.0f))
      .OnComplete([&] { ++done; });
  Run(0.25f);
  // The removed child reports no completion, but the sequence still runs to its end and completes.
  host.scenes().Destroy(&gone.gameObject());
  Run(1.0f);
  EXPECT_EQ(kept.localPosition().x, 1.0f);
  EXPECT_EQ(goneDone, 0);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenSequence, KillingItKillsItsChildrenAndKillingATargetSkipsItsChild) {
  Transform& a = Make("a");
  Transform& b = Make("b");
  Tween ta = Slide(a, 1.0f);
  Tween tb = Slide(b, 1.0f);
  Sequence s = Tweens::NewSequence();
  s.Append(ta).Append(tb);
  // Children stay in the count beside their sequence: two slides and the sequence itself.
  EXPECT_EQ(tweens().Count(), 3u);
  Run(0.5f);
  EXPECT_EQ(Tweens::KillTweensOf(&a), 1);
  Run(1.0f);
  // Killing a's slide holds a where it was but does not pull the later part forward: b still
  // starts at 1 s, so at 1.5 s it is halfway.
  EXPECT_NEAR(a.localPosition().x, 0.5f, 1e-5f);
  EXPECT_NEAR(b.localPosition().x, 0.5f, 1e-5f);
  s.Kill();
  EXPECT_FALSE(tb.IsActive());
  EXPECT_EQ(tweens().Count(), 0u);
}

TEST_F(TweenSequence, CallbackThatKillsItsOwnSequenceEndsItThere) {
  Transform& a = Make("a");
  Transform& b = Make("b");
  int done = 0;
  Sequence s = Tweens::NewSequence();
  // The callback captures the handle s by reference, so s must outlive the run. It fires at 0.25
  // s, within the same Run that would otherwise have played b from 0.25 to 0.5 s.
  s.Append(Slide(a, 0.25f)).AppendCallback([&] { s.Kill(); }).Append(Slide(b, 0.25f)).OnComplete([&] { ++done; });
  Run(1.0f);
  EXPECT_EQ(a.localPosition().x, 1.0f);
  EXPECT_EQ(b.localPosition().x, 0.0f);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(tweens().Count(), 0u);
}

TEST_F(TweenSequence, RefusesTweensThatAlreadyPlayedOrBelongElsewhere) {
  Transform& t = Make("t");
  // Each refusal is expected to leave one line in the log: the first for a tween that has already
  // played 0.25 s, the second for one that already belongs to another sequence. A refused tween
  // adds nothing to the duration, so first holds just the fresh 1 s slide and second stays empty.
  tween_test::LogRecorder log;
  Tween playing = Slide(t, 1.0f);
  Run(0.25f);
  Sequence first = Tweens::NewSequence();
  first.Append(playing);
  Tween fresh = Slide(t, 1.0f);
  first.Append(fresh);
  Sequence second = Tweens::NewSequence();
  second.Append(fresh);
  EXPECT_EQ(log.lines.size(), 2u);
  EXPECT_FLOAT_EQ(first.Duration(), 1.0f);
  EXPECT_FLOAT_EQ(second.Duration(), 0.0f);
}

}  // namespace
