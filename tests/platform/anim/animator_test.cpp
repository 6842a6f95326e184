// Animator: state names, parameters and transitions, play and cross-fade, normalized time, speed,
// update modes, events and poses.
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include "tests/platform/anim/anim_test_support.h"

namespace {

using anim_test::EventRecorder;
using anim_test::LogCapture;
using platform::Animator;
using platform::AnimatorConditionMode;
using platform::AnimatorParameterType;
using platform::AnimatorTransitionDef;

// Builds a transition guarded by one condition. With the default duration of 0 the switch is
// complete after the update that takes it, so a test can check the new state right after one step;
// tests that need a visible fade or an exit time change the returned definition before adding it.
AnimatorTransitionDef On(const std::string& from, const std::string& to, const std::string& param,
                         AnimatorConditionMode mode = AnimatorConditionMode::If, float threshold = 0.0f,
                         float duration = 0.0f) {
  AnimatorTransitionDef t;
  t.from = from;
  t.to = to;
  t.conditions.push_back({param, mode, threshold});
  t.duration = duration;
  return t;
}

// Each test gets its own fixture, so it starts with an animator that has no states or parameters.
// The two pointers are plain references to things made through the host; the fixture never deletes
// them.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    // GoogleTest builds a new fixture for every test, so this runs many times in one process and
    // registration has to tolerate the repeats.
    anim_test::RegisterAll();
    object = host.Create("raptor");
    animator = object->AddComponent<Animator>();
  }
  // One frame of `seconds` (scaled = real at time scale 1).
  void Frame(float seconds) { host.Step(1, seconds); }

  testing_support::TestHost host;
  platform::SceneObject* object = nullptr;
  Animator* animator = nullptr;
};

// Tutorial: a raptor that idles, runs when told to and leaps on a trigger.
TEST_F(AnimatorTest, HelloWorldRaptorRunsAndLeaps) {
  animator->AddState("Idle", 2.0f, true);
  animator->AddState("Run", 0.5f, true);
  animator->AddState("RunJumpStart", 1.0f, false, "leap");
  animator->AddParameter("running", AnimatorParameterType::Bool);
  animator->AddParameter("AttackTrigger", AnimatorParameterType::Trigger);
  animator->AddTransition(On("Idle", "Run", "running"));
  // "Any" is not a state of this graph: the transition can be taken from whichever state is
  // current, which is Run when the trigger is set below.
  animator->AddTransition(On("Any", "RunJumpStart", "AttackTrigger"));

  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");  // the first state is the default
  animator->SetBool("running", true);
  Frame(0.1f);
  EXPECT_TRUE(animator->IsInState("Run"));
  EXPECT_EQ(animator->CurrentPose().pose, "run");  // pose defaults to the state name in lower case

  animator->SetTrigger("AttackTrigger");
  Frame(0.1f);
  EXPECT_TRUE(animator->IsInState("RunJumpStart"));
  EXPECT_EQ(animator->CurrentPose().pose, "leap");
}

TEST_F(AnimatorTest, TriggerFiresOneTransitionAndIsConsumed) {
  animator->AddState("IdleAtk1", 1.0f, true);
  animator->AddState("R_AttackMidAir", 0.6f, false);
  animator->AddState("Back", 1.0f, true);
  animator->AddParameter("ReverseTrigger", AnimatorParameterType::Trigger);
  animator->AddTransition(On("R_AttackMidAir", "Back", "ReverseTrigger"));
  animator->AddTransition(On("Back", "IdleAtk1", "ReverseTrigger"));

  // Set while no transition uses it: it waits.
  animator->SetTrigger("ReverseTrigger");
  // IdleAtk1 has no outgoing transition, so this update finds no use for the trigger and must
  // leave it set.
  Frame(0.1f);
  EXPECT_TRUE(animator->IsInState("IdleAtk1"));
  EXPECT_TRUE(animator->IsTriggerSet("ReverseTrigger"));

  // The state that uses it takes it; the next state's transition on the same trigger does not fire.
  animator->Play("R_AttackMidAir");
  Frame(0.1f);
  EXPECT_TRUE(animator->IsInState("Back"));
  EXPECT_FALSE(animator->IsTriggerSet("ReverseTrigger"));
  // Back has its own transition on the same trigger. Two more frames would move on to IdleAtk1 if
  // the trigger had survived the first transition.
  Frame(0.1f);
  Frame(0.1f);
  EXPECT_TRUE(animator->IsInState("Back"));

  // ResetTrigger withdraws a trigger before it is used.
  animator->SetTrigger("ReverseTrigger");
  animator->ResetTrigger("ReverseTrigger");
  // A trigger that was still set would move Back to IdleAtk1 in this frame.
  Frame(0.1f);
  EXPECT_TRUE(animator->IsInState("Back"));
}

TEST_F(AnimatorTest, ConditionsOnBoolsIntsAndFloats) {
  // One row of the table. The literal given for value must match type (true for Bool, 1 for Int,
  // 0.6f for Float), because the loop reads it with std::get, which throws when another
  // alternative is held.
  struct Case {
    AnimatorParameterType type;
    AnimatorConditionMode mode;
    float threshold;
    platform::Value value;
    bool moves;
  };
  using T = AnimatorParameterType;
  using M = AnimatorConditionMode;
  // The rows on the threshold itself show that Greater and Less are strict: 1 against 1 and 0.5
  // against 0.5 do not move. 0.5 is exact in binary, so rounding plays no part in those rows.
  const Case cases[] = {
      {T::Bool, M::If, 0, true, true},        {T::Bool, M::If, 0, false, false},
      {T::Bool, M::IfNot, 0, false, true},    {T::Bool, M::IfNot, 0, true, false},
      {T::Int, M::Equals, 1, 1, true},        {T::Int, M::Equals, 1, 0, false},
      {T::Int, M::NotEqual, 1, 0, true},      {T::Int, M::NotEqual, 1, 1, false},
      {T::Int, M::Greater, 1, 2, true},       {T::Int, M::Greater, 1, 1, false},
      {T::Int, M::Less, 1, 0, true},          {T::Int, M::Less, 1, 1, false},
      {T::Float, M::Greater, 0.5f, 0.6f, true}, {T::Float, M::Greater, 0.5f, 0.5f, false},
      {T::Float, M::Less, 0.5f, 0.4f, true},  {T::Float, M::Less, 0.5f, 0.5f, false},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i++);
    // Each row has its own animator, so a transition taken or a parameter set by one row cannot
    // affect the next.
    auto* a = host.Create("gun")->AddComponent<Animator>();
    a->AddState("Kneel", 1.0f, true);
    a->AddState("Stand", 1.0f, true);
    // A bool starts as the opposite of the value under test, so a row passes only if SetBool
    // really changes it. The row If/true, for example, starts at false and would stay in Kneel
    // without the call.
    a->AddParameter("AnimType", c.type, c.type == T::Bool ? platform::Value(!std::get<bool>(c.value)) : platform::Value{});
    a->AddTransition(On("Kneel", "Stand", "AnimType", c.mode, c.threshold));
    if (c.type == T::Bool) a->SetBool("AnimType", std::get<bool>(c.value));
    if (c.type == T::Int) a->SetInteger("AnimType", std::get<int>(c.value));
    if (c.type == T::Float) a->SetFloat("AnimType", std::get<float>(c.value));
    a->Advance(0.1f);
    EXPECT_EQ(a->IsInState("Stand"), c.moves);
  }
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceCrossFadeSwitchesWhenTheFadeEnds) {
  animator->AddState("walk", 1.0f, true);
  animator->AddState("attack", 2.0f, false, "strike");

  // CrossFade over 0.25 of the destination's 2 s: a 0.5 s fade.
  ASSERT_TRUE(animator->CrossFade("attack", 0.25f));
  // A fade leaves the old state current until it ends; meanwhile the destination is reported as
  // the next state.
  EXPECT_TRUE(animator->IsInState("walk"));
  EXPECT_TRUE(animator->IsInTransition());
  animator->Advance(0.3f);
  EXPECT_TRUE(animator->IsInState("walk"));
  EXPECT_EQ(animator->GetNextStateName(), "attack");
  EXPECT_NEAR(animator->GetNextAnimatorStateInfo().normalizedTime, 0.15f, 1e-5f);  // 0.3 s of 2 s
  // During a fade the sample is named after the destination, and the state being left becomes
  // previousPose, although IsInState still answers for the old one.
  const platform::PoseSample mid = animator->CurrentPose();
  EXPECT_EQ(mid.pose, "strike");
  EXPECT_EQ(mid.previousPose, "walk");
  // The old pose's weight falls linearly: 0.3 s into a 0.5 s fade leaves 1 - 0.3 / 0.5 = 0.4.
  EXPECT_NEAR(mid.previousWeight, 0.4f, 1e-5f);
  animator->Advance(0.3f);
  EXPECT_TRUE(animator->IsInState("attack"));
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_NEAR(animator->normalizedTime(), 0.3f, 1e-5f);  // 0.6 s of 2 s: the fade's time counts
  EXPECT_FLOAT_EQ(animator->CurrentPose().previousWeight, 0.0f);

  // In fixed seconds.
  ASSERT_TRUE(animator->CrossFadeInFixedTime("walk", 0.4f));
  animator->Advance(0.39f);
  EXPECT_TRUE(animator->IsInState("attack"));
  // The two steps add up to 0.41 s, just past the 0.4 s fade. Landing exactly on 0.4 would let
  // float rounding decide the result.
  animator->Advance(0.02f);
  EXPECT_TRUE(animator->IsInState("walk"));

  // Play: at once, from the given time.
  ASSERT_TRUE(animator->Play("attack", 0.5f));
  EXPECT_TRUE(animator->IsInState("attack"));
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, AskingForTheCurrentStateKeepsItRunning) {
  animator->AddState("Walk", 1.0f, true);
  animator->AddState("Idle", 1.0f, true);
  animator->Play("Walk");
  for (int i = 0; i < 5; ++i) {
    animator->Play("Walk");  // a walker asks for its walk every frame
    animator->CrossFade("Walk", 0.3f);
    animator->Advance(0.1f);
  }
  // Five steps of 0.1 s in a 1 s state give 0.5. If either request restarted the state, each pass
  // would begin at 0 again and the result would be 0.1.
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-5f);
  animator->Play("Walk", 0.0f);  // an explicit time restarts
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, NormalizedTimeCountsLoopsAndKeepsGrowingAfterTheEnd) {
  animator->AddState("Run", 0.5f, true);
  animator->AddState("death", 2.0f, false);
  animator->Advance(1.25f);
  // 1.25 s of a 0.5 s loop is 2.5 loops. Normalized time keeps the whole count, while the pose's
  // phase keeps only the fraction, 0.5.
  EXPECT_NEAR(animator->normalizedTime(), 2.5f, 1e-5f);
  EXPECT_NEAR(animator->CurrentPose().phase, 0.5f, 1e-5f);

  animator->Play("death");
  animator->Advance(3.0f);
  // 3 s of a 2 s state gives 1.5: time is not clamped at the end of a state that does not loop,
  // only the phase is.
  EXPECT_NEAR(animator->normalizedTime(), 1.5f, 1e-5f);
  EXPECT_FLOAT_EQ(animator->CurrentPose().phase, 1.0f);  // the last frame holds
}

TEST_F(AnimatorTest, SpeedScalesTimeAndZeroFreezesEverything) {
  animator->AddState("Run", 1.0f, true);
  animator->AddState("Leap", 1.0f, false);
  animator->SetSpeed(0.3f);
  Frame(0.25f);
  // 0.25 s at speed 0.3 is 0.075 s of a 1 s state.
  EXPECT_NEAR(animator->normalizedTime(), 0.075f, 1e-5f);

  animator->CrossFadeInFixedTime("Leap", 0.2f);
  animator->SetSpeed(0.0f);  // the dinosaur freezes mid-fade
  // One second passes, five times the length of the fade. Speed 0 has to hold the fade itself as
  // well as both states' times, or Leap would be current by now.
  for (int i = 0; i < 10; ++i) Frame(0.1f);
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_NEAR(animator->normalizedTime(), 0.075f, 1e-5f);
  EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo().normalizedTime, 0.0f);

  animator->SetSpeed(1.0f);
  Frame(0.25f);
  EXPECT_TRUE(animator->IsInState("Leap"));
}

TEST_F(AnimatorTest, FollowsTheGameClockOrRealTime) {
  animator->AddState("Idle", 1.0f, true);
  host.clock().SetTimeScale(0.0f);  // paused
  Frame(0.25f);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
  // The paused frame is not made up for after the change of mode: the result below is 0.25, the
  // length of the next frame alone, not 0.5.
  animator->SetUpdateMode(platform::AnimatorUpdateMode::UnscaledTime);
  Frame(0.25f);
  EXPECT_NEAR(animator->normalizedTime(), 0.25f, 1e-5f);
}

TEST_F(AnimatorTest, ExitTimeEndsAStateOnceAndEachLoop) {
  animator->AddState("Strike", 1.0f, false);
  animator->AddState("Idle", 2.0f, true);
  animator->AddState("Graze", 1.0f, true);
  animator->AddParameter("hungry", AnimatorParameterType::Bool);
  // Built by hand because On() always adds a condition, and this transition must fire on exit time
  // alone. Exit times are normalized, so 1.0 is the end of the state.
  AnimatorTransitionDef strikeDone;
  strikeDone.from = "Strike";
  strikeDone.to = "Idle";
  strikeDone.hasExitTime = true;
  strikeDone.exitTime = 1.0f;
  strikeDone.duration = 0.0f;
  animator->AddTransition(strikeDone);
  // From a looping idle: at half of a loop, and only when hungry.
  AnimatorTransitionDef graze = On("Idle", "Graze", "hungry");
  graze.hasExitTime = true;
  graze.exitTime = 0.5f;
  graze.duration = 0.25f;
  animator->AddTransition(graze);

  animator->Advance(0.9f);
  EXPECT_TRUE(animator->IsInState("Strike"));
  animator->Advance(0.2f);
  EXPECT_TRUE(animator->IsInState("Idle"));

  // 1.2 s of the 2 s idle is 0.6. The exit point at 0.5 goes by while the condition is false, so
  // that chance is lost.
  animator->Advance(1.2f);  // past 0.5 of the first loop, not hungry
  animator->SetBool("hungry", true);
  // Being past 0.5 is not enough once the condition holds: the exit point has to be crossed within
  // the step, and in a looping state it comes round again at 1.5.
  animator->Advance(1.0f);  // normalized 0.6 -> 1.1: no exit point inside
  EXPECT_TRUE(animator->IsInState("Idle"));
  animator->Advance(1.0f);  // 1.1 -> 1.6 crosses 1.5
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_EQ(animator->GetNextStateName(), "Graze");
}

TEST_F(AnimatorTest, EventsAreCalledOncePerCrossingWithTheirArgument) {
  auto* recorder = object->AddComponent<EventRecorder>();
  platform::AnimatorStateDef attack;
  attack.name = "Attack";
  attack.length = 1.0f;
  attack.loop = true;
  // The points are added out of time order, 0.5 before 0, and the counts below must hold all the
  // same.
  attack.events.push_back({0.5f, "HitcountIncrement", {platform::Value(2)}});
  attack.events.push_back({0.0f, "Bite", {}});
  animator->AddState(attack);

  for (int i = 0; i < 24; ++i) Frame(0.1f);  // 2.4 loops: points at 0, 0.5, 1, 1.5 and 2
  // HitcountIncrement adds its argument 2 at 0.5 and at 1.5, which makes 4. Bite is called at 0, 1
  // and 2, so the point at the very start counts too.
  EXPECT_EQ(recorder->hitCount, 4);
  EXPECT_EQ(std::count(recorder->calls.begin(), recorder->calls.end(), "Bite"), 3);

  animator->SetSpeed(0.0f);
  for (int i = 0; i < 10; ++i) Frame(0.1f);
  EXPECT_EQ(recorder->calls.size(), 5u);

  // One long frame that crosses two loops calls each point once per loop.
  animator->SetSpeed(1.0f);
  animator->Advance(2.0f);  // 2.4 -> 4.4: points 2.5, 3, 3.5 and 4
  // Two more hits of 2 raise the count from 4 to 8, and four more calls raise the total from 5 to
  // 9.
  EXPECT_EQ(recorder->hitCount, 8);
  EXPECT_EQ(recorder->calls.size(), 9u);
}

TEST_F(AnimatorTest, EventWithoutReceiverIsReportedOnce) {
  LogCapture log;
  platform::AnimatorStateDef roar;
  roar.name = "Roar";
  roar.loop = true;
  roar.events.push_back({0.5f, "PlayIdleAttackAnimation", {}});
  animator->AddState(roar);
  // A looping state meets the same point again in each loop, so a missing receiver would fill the
  // log if it were reported at every crossing.
  animator->Advance(3.0f);
  EXPECT_EQ(log.Count("PlayIdleAttackAnimation"), 1u);
}

TEST_F(AnimatorTest, UnknownStatesAndParametersChangeNothingAndAreReportedOnce) {
  LogCapture log;
  animator->AddState("Idle", 1.0f, true);
  EXPECT_FALSE(animator->Play("Fire"));
  EXPECT_FALSE(animator->CrossFade("Fire", 0.2f));
  animator->SetTrigger("Walk");
  animator->SetTrigger("Walk");
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
  // Play and CrossFade share one report for the same unknown name. The quotes in the searched text
  // match the name as the message writes it.
  EXPECT_EQ(log.Count("\"Fire\""), 1u);
  EXPECT_EQ(log.Count("\"Walk\""), 1u);

  // Wrong type: SetBool on an int parameter is refused.
  animator->AddParameter("AnimType", AnimatorParameterType::Int, 1);
  animator->SetBool("AnimType", true);
  EXPECT_EQ(animator->GetInteger("AnimType"), 1);
  EXPECT_EQ(log.Count("\"AnimType\" is of type Int"), 1u);
}

TEST_F(AnimatorTest, TransitionsOfTheGraphWaitForARunningFade) {
  animator->AddState("Walk", 1.0f, true);
  animator->AddState("Idle", 1.0f, true);
  animator->AddState("Leap", 1.0f, false);
  animator->AddParameter("AttackTrigger", AnimatorParameterType::Trigger);
  animator->AddTransition(On("Any", "Leap", "AttackTrigger"));
  animator->CrossFadeInFixedTime("Idle", 0.5f);
  animator->SetTrigger("AttackTrigger");
  // The transition's condition is already met, but 0.2 s into a 0.5 s fade it may neither redirect
  // the fade nor use up the trigger.
  animator->Advance(0.2f);
  EXPECT_EQ(animator->GetNextStateName(), "Idle");
  animator->Advance(0.4f);  // the fade ends; the trigger is taken on the next update
  EXPECT_TRUE(animator->IsInState("Idle"));
  animator->Advance(0.01f);
  EXPECT_TRUE(animator->IsInState("Leap"));
  EXPECT_FALSE(animator->IsTriggerSet("AttackTrigger"));
}

}  // namespace
