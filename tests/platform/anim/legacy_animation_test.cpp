// LegacyAnimation ("Animation"): clip names, play and stop, wrap modes, cross-fades over seconds,
// clip speed, automatic play, events and poses.
#include "platform/anim/legacy_animation.h"

#include <gtest/gtest.h>

#include "tests/platform/anim/anim_test_support.h"

namespace {

using anim_test::EventRecorder;
using anim_test::LogCapture;
using platform::LegacyAnimation;
using platform::WrapMode;

// Each test starts with one LegacyAnimation on a new object and no clips. As in the animator's
// fixture, the pointers are borrowed from the host.
class LegacyAnimationTest : public ::testing::Test {
 protected:
  LegacyAnimationTest() {
    anim_test::RegisterAll();
    object = host.Create("rifle");
    anim = object->AddComponent<LegacyAnimation>();
  }
  testing_support::TestHost host;
  platform::SceneObject* object = nullptr;
  LegacyAnimation* anim = nullptr;
};

// Tutorial: the rifle idles, fires, and works its bolt.
TEST_F(LegacyAnimationTest, HelloWorldRifleShootsAndBolts) {
  anim->AddClip("IdleCopy", 2.0f, WrapMode::Loop, "idle");
  anim->AddClip("Shoot", 0.3f, WrapMode::Once, "recoil");
  // No pose name is given here, so the pose is expected to be the clip's name in lower case,
  // "bolt".
  anim->AddClip("Bolt", 1.0f, WrapMode::Once);

  anim->Play("IdleCopy");
  host.Step(6, 0.1f);
  EXPECT_TRUE(anim->IsPlaying("IdleCopy"));

  anim->Stop();
  anim->Play("Shoot");  // stops every other clip
  EXPECT_FALSE(anim->IsPlaying("IdleCopy"));
  EXPECT_EQ(anim->CurrentPose().pose, "recoil");
  // 0.4 s takes the shot past its 0.3 s length.
  host.Step(4, 0.1f);
  EXPECT_FALSE(anim->isPlaying());  // the shot is over

  anim->SetClip("Bolt");
  anim->CrossFade("Bolt", 0.5f);
  host.Step(4, 0.1f);
  // 0.4 s of a 1 s clip. The clip's time runs from the start of the cross-fade, not from its end.
  EXPECT_NEAR(anim->State("Bolt")->normalizedTime(), 0.4f, 1e-4f);
  EXPECT_EQ(anim->currentClipName(), "Bolt");
  EXPECT_EQ(anim->CurrentPose().pose, "bolt");
}

TEST_F(LegacyAnimationTest, OnceClipsEndOthersKeepPlaying) {
  struct Case {
    WrapMode wrap;
    bool playingAfterEnd;
    float normalizedAfter;  // after 1.5 lengths
    float phaseAfter;
  };
  // At 1.5 lengths Loop and PingPong share a phase for different reasons: Loop has wrapped to 1.5
  // - 1, while PingPong is on its way back at 2 - 1.5. ClampForever keeps counting time but holds
  // phase 1, and Once stops both at 1.
  const Case cases[] = {
      {WrapMode::Once, false, 1.0f, 1.0f},  // stops and holds its last frame
      {WrapMode::Loop, true, 1.5f, 0.5f},
      {WrapMode::PingPong, true, 1.5f, 0.5f},
      {WrapMode::ClampForever, true, 1.5f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.wrap));
    auto* a = host.Create("deer")->AddComponent<LegacyAnimation>();
    a->AddClip("death", 2.0f, c.wrap);
    a->Play("death");
    // 1.9 s is just short of the 2 s length, so every mode still plays; the next step brings the
    // total to 3 s, which is 1.5 lengths.
    a->Advance(1.9f);
    EXPECT_TRUE(a->IsPlaying("death"));
    a->Advance(1.1f);
    EXPECT_EQ(a->IsPlaying("death"), c.playingAfterEnd);
    EXPECT_EQ(a->isPlaying(), c.playingAfterEnd);
    EXPECT_NEAR(a->normalizedTime(), c.normalizedAfter, 1e-5f);
    EXPECT_NEAR(a->CurrentPose().phase, c.phaseAfter, 1e-5f);
  }
}

TEST_F(LegacyAnimationTest, PlayDoesNotRewindAPlayingClipButRestartsAnEndedOne) {
  anim->AddClip("Reload", 1.0f, WrapMode::Once);
  anim->Play("Reload");
  anim->Advance(0.5f);
  anim->Play("Reload");
  anim->CrossFade("Reload", 0.2f);
  // Neither call may rewind a clip that is still running, so the half second already played stays.
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-5f);
  anim->Advance(0.6f);
  EXPECT_FALSE(anim->IsPlaying("Reload"));
  // The steps add up to 1.1 s, so the clip has ended. The same call that changed nothing before
  // now starts it again from 0.
  anim->CrossFade("Reload", 0.2f);
  EXPECT_TRUE(anim->IsPlaying("Reload"));
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.0f);
  anim->Advance(0.3f);
  anim->Stop("Reload");  // stops and rewinds
  EXPECT_FALSE(anim->isPlaying());
  // A clip that runs out holds its last frame, but an explicit Stop returns its time to 0.
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.0f);
}

TEST_F(LegacyAnimationTest, CrossFadeBlendsOverSecondsThenStopsTheOldClip) {
  anim->AddClip("walk", 1.0f, WrapMode::Loop);
  anim->AddClip("attack", 1.5f, WrapMode::Once, "strike");
  anim->Play("walk");
  anim->CrossFade("attack", 0.4f);
  anim->Advance(0.1f);
  const platform::PoseSample early = anim->CurrentPose();
  EXPECT_EQ(early.pose, "strike");
  EXPECT_EQ(early.previousPose, "walk");
  // 0.1 s into a 0.4 s fade the old clip keeps 1 - 0.1 / 0.4 = 0.75. At 0.3 s the shares are
  // reversed, and the new clip's own weight is 0.75.
  EXPECT_NEAR(early.previousWeight, 0.75f, 1e-4f);
  EXPECT_TRUE(anim->IsPlaying("walk"));  // fading out still plays
  anim->Advance(0.2f);
  EXPECT_NEAR(anim->State("attack")->weight, 0.75f, 1e-4f);
  // The total is 0.41 s, slightly past the fade, so rounding cannot leave the old clip playing.
  anim->Advance(0.11f);
  EXPECT_FALSE(anim->IsPlaying("walk"));
  EXPECT_TRUE(anim->IsPlaying("attack"));
  EXPECT_FLOAT_EQ(anim->CurrentPose().previousWeight, 0.0f);
}

TEST_F(LegacyAnimationTest, ClipSpeedScalesItsTimeAndZeroHoldsIt) {
  anim->AddClip("Run", 1.0f, WrapMode::Loop);
  anim->Play("Run");
  ASSERT_TRUE(anim->SetSpeed("Run", 0.2f));  // the last approach in slow motion
  host.Step(5, 0.1f);
  // Five steps of 0.1 s at speed 0.2 move the clip by 0.1 s.
  EXPECT_NEAR(anim->time(), 0.1f, 1e-4f);
  // Speed may also be written straight to the clip's state. At 0 the clip's time stands still.
  anim->State("Run")->speed = 0.0f;
  host.Step(5, 0.1f);
  EXPECT_NEAR(anim->time(), 0.1f, 1e-4f);
  EXPECT_FALSE(anim->SetSpeed("Fly", 1.0f));
}

TEST_F(LegacyAnimationTest, DefaultClipPlaysWhenEnabled) {
  auto* deer = host.Create("deer");
  // The object is inactive before the component is added, so clip and default can be set up first.
  // Activating it then starts the clip, with automatic play left at its default.
  deer->SetActive(false);
  auto* a = deer->AddComponent<LegacyAnimation>();
  a->AddClip("graze", 3.0f, WrapMode::Loop);
  a->SetClip("graze");
  EXPECT_FALSE(a->isPlaying());
  deer->SetActive(true);
  EXPECT_TRUE(a->IsPlaying("graze"));

  auto* b = host.Create("boar")->AddComponent<LegacyAnimation>();
  b->SetPlayAutomatically(false);
  b->AddClip("idle", 1.0f, WrapMode::Loop);
  b->SetClip("idle");
  // Switching off and on gives the component an enable with its default clip already set, the
  // moment at which automatic play would start it.
  b->SetEnabled(false);
  b->SetEnabled(true);
  EXPECT_FALSE(b->isPlaying());
}

TEST_F(LegacyAnimationTest, EventAtTheEndOfAOnceClipIsCalledOnce) {
  auto* recorder = object->AddComponent<EventRecorder>();
  platform::LegacyClipDef strike;
  strike.name = "attack";
  strike.length = 0.5f;
  strike.events.push_back({1.0f, "Bite", {}});
  anim->AddClip(strike);
  anim->Play("attack");
  // The steps cover 1 s, twice the clip's length. The step that reaches the end has to include the
  // point at 1.0, and the later ones must not call it again.
  host.Step(10, 0.1f);
  EXPECT_EQ(recorder->calls, std::vector<std::string>{"Bite"});
}

TEST_F(LegacyAnimationTest, UnknownClipIsReportedOnceAndChangesNothing) {
  LogCapture log;
  anim->AddClip("walk", 1.0f, WrapMode::Loop);
  anim->Play("walk");
  EXPECT_FALSE(anim->Play("gallop"));
  EXPECT_FALSE(anim->CrossFade("gallop"));
  // A failed lookup must leave the playing clip alone, so the name has to be checked before
  // anything is stopped or faded.
  EXPECT_TRUE(anim->IsPlaying("walk"));
  EXPECT_EQ(log.Count("\"gallop\""), 1u);
}

}  // namespace
