// FPSController: smoothing of the look, the time scale, the yaw snap, the pitch limits with the recoil
// on top, the scope sway switch, holding breath, and the body model chosen by level parity.
#include "game/weapon/fps_controller.h"

#include <gtest/gtest.h>

#include "tests/game/weapon/weapon_test_support.h"

namespace {

using game::FPSController;
using weapon_test::RifleFixture;

class FPSControllerTest : public RifleFixture {
 protected:
  // The constructor does not step the host after adding the controller, so a test can still set
  // fields such as originalRotation before the controller's first frame.
  FPSControllerTest() {
    rig = host.Create("rig");
    look = rig->AddComponent<FPSController>();
  }
  // One frame of look input, then none.
  void Drag(platform::Vec2 input) {
    // Aim's input stays in force until it is replaced, so it is cleared after the frame; otherwise
    // later steps would go on turning the view.
    look->Aim(input);
    host.Step(1);
    look->Aim({0.0f, 0.0f});
  }
  platform::SceneObject* rig = nullptr;
};

TEST_F(FPSControllerTest, EachFrameTheViewCoversAThirdOfTheRemainingTurn) {
  Drag({1.0f, 0.0f});  // 15 degrees of target
  EXPECT_FLOAT_EQ(look->rotationXtemp, 15.0f);
  EXPECT_FLOAT_EQ(look->rotationX, 5.0f);
  host.Step(1);
  // The remaining turn is 15 - 5 = 10 degrees, and a third of it is added: 5 + 3.33 = 8.33.
  EXPECT_FLOAT_EQ(look->rotationX, 5.0f + 10.0f / 3.0f);
  // The rig turns by the yaw about up.
  const platform::Quat expected = platform::Quat::AngleAxis(look->rotationX, platform::Vec3::Up());
  EXPECT_NEAR(platform::Quat::Angle(rig->transform().localRotation(), expected), 0.0f, 1e-2f);
}

TEST_F(FPSControllerTest, PausedTheViewDoesNotMoveAndSlowMotionTurnsSlower) {
  struct Case {
    float timeScale;
    float after;
  };
  for (const Case c : {Case{0.0f, 0.0f}, Case{0.5f, 2.5f}}) {
    SCOPED_TRACE(c.timeScale);
    // Both cases share one controller, so the yaw and its target go back to zero; a leftover
    // target would add to the next turn.
    look->rotationX = look->rotationXtemp = 0.0f;
    host.clock().SetTimeScale(c.timeScale);
    // The same drag turns the view 5 degrees at full speed, so half speed gives 2.5 and a pause
    // gives 0.
    Drag({1.0f, 0.0f});
    EXPECT_FLOAT_EQ(look->rotationX, c.after);
  }
  host.clock().SetTimeScale(1.0f);
}

TEST_F(FPSControllerTest, TurningPastAFullCircleSnapsYawAndItsTargetBackToZero) {
  // Aim is called directly instead of through Drag, so the input holds in every frame: the view
  // reaches 50 degrees, then 50 + 250 / 3 = 133.3, and so on.
  look->Aim({10.0f, 0.0f});  // 150 degrees of target per frame
  float previous = 0.0f;
  bool snapped = false;
  for (int i = 0; i < 20 && !snapped; ++i) {
    host.Step(1);
    // The input only turns one way, so a yaw smaller than in the frame before can only be the
    // snap.
    snapped = look->rotationX < previous;
    previous = look->rotationX;
    EXPECT_LT(look->rotationX, 360.0f);
  }
  ASSERT_TRUE(snapped);
  EXPECT_FLOAT_EQ(look->rotationX, 0.0f);
  // The target has to be reset along with the yaw, or the view would at once chase the old target
  // through another turn.
  EXPECT_FLOAT_EQ(look->rotationXtemp, 0.0f);
}

TEST_F(FPSControllerTest, PitchStaysWithinItsLimitsAndTheClampedTargetAnswersAReversedDragAtOnce) {
  Drag({0.0f, 10.0f});  // 150 degrees up
  EXPECT_FLOAT_EQ(look->rotationYtemp, 60.0f);
  // Each frame leaves two thirds of the gap, so after 60 frames far less than the tolerance of
  // 1e-3 is left.
  host.Step(60);
  EXPECT_LE(look->rotationY, 60.0f);
  EXPECT_NEAR(look->rotationY, 60.0f, 1e-3f);
  Drag({0.0f, -1.0f});
  // One unit down takes 15 degrees off the clamped 60. From an unclamped 150 the target would
  // still be 135, and the view would stay at its limit.
  EXPECT_FLOAT_EQ(look->rotationYtemp, 45.0f);
  EXPECT_LT(look->rotationY, 60.0f);
}

TEST_F(FPSControllerTest, RecoilIsAddedAfterTheClampAndDecaysByATwentiethPerFrame) {
  Drag({0.0f, 10.0f});
  host.Step(60);  // resting at the 60 degree limit
  look->Stun(10.0f);
  float expectedStun = 10.0f;
  for (int i = 0; i < 3; ++i) {
    host.Step(1);
    // Each frame takes off a twentieth of what is left: 10, 9.5, 9.025, then about 8.574.
    expectedStun -= expectedStun / 20.0f;
    EXPECT_FLOAT_EQ(look->stunY, expectedStun);
    // The view pitches up past the limit by the kick: forward's angle above the horizon.
    const platform::Vec3 f = rig->transform().forward();
    // forward has unit length, so the arcsine of its height is the pitch. The first frame gives 60
    // + 9.5 = 69.5 degrees, which a clamp applied after the kick would cut to 60.
    const float pitch = std::asin(f.y) * platform::kRad2Deg;
    EXPECT_NEAR(pitch, 60.0f + expectedStun, 1e-2f);
  }
}

TEST_F(FPSControllerTest, LookInputFadesTheScopeSwayOutAndHoldingBreathSteadiesItForFiveSeconds) {
  Drag({0.1f, 0.0f});
  EXPECT_FLOAT_EQ(look->breathHolderValtarget, 0.0f);
  // The drag has already brought the target to 0, so both values are put back to 1; the fall that
  // follows then comes from the held breath.
  look->breathHolderValtarget = 1.0f;
  look->breathHolderVal = 1.0f;
  look->StartRoutine("Holdbreath");
  host.StepSeconds(4.9f);
  EXPECT_FLOAT_EQ(look->breathHolderValtarget, 0.0f);
  EXPECT_LT(look->breathHolderVal, 0.01f);
  // The target is still 0 at 4.9 s and back at 1 by 5.1 s, which brackets the five seconds.
  host.StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(look->breathHolderValtarget, 1.0f);
}

TEST_F(FPSControllerTest, ScopeSwayRunsOnlyWhileNoiseIsOn) {
  look->Noise = true;
  host.StepSeconds(1.0f);
  // One axis may happen to be at zero in this frame, so movement on either one is enough.
  EXPECT_TRUE(look->noisedeltaX != 0.0f || look->noisedeltaY != 0.0f);
  look->Noise = false;
  host.Step(1);
  EXPECT_FLOAT_EQ(look->noisedeltaX, 0.0f);
  EXPECT_FLOAT_EQ(look->noisedeltaY, 0.0f);
}

TEST_F(FPSControllerTest, AStartingDirectionSetBeforeTheFirstFrameIsKept) {
  // The level controller's set-up may face the player toward the vantage point before this starts.
  const platform::Quat vantage = platform::Quat::Euler(0.0f, 75.0f, 0.0f);
  look->originalRotation = vantage;
  host.Step(2);
  EXPECT_NEAR(platform::Quat::Angle(rig->transform().localRotation(), vantage), 0.0f, 1e-2f);
}

TEST(FPSControllerClampAngle, WrapsOnceThenClamps) {
  struct Case {
    float a, min, max, out;
  };
  // One full turn is added or taken off at most once before the clamp: -400 becomes -40 and fits,
  // while -730 becomes -370, is still out of range and ends at -360.
  const Case cases[] = {{-370, -360, 360, -10}, {370, -360, 360, 10}, {70, -60, 60, 60},
                        {-400, -60, 60, -40},   {30, -60, 60, 30},    {-730, -360, 360, -360}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(FPSController::ClampAngle(c.a, c.min, c.max), c.out) << c.a;
}

class FPSControllerBodyTest : public RifleFixture {};

TEST_F(FPSControllerBodyTest, TheBodyModelAlternatesWithTheLevelNumberParity) {
  for (int level : {0, 1, 2, 3}) {
    SCOPED_TRACE(level);
    // The level is made before the controller is added and stepped, so its number is in place when
    // the body is chosen.
    MakeLevel(level);
    platform::SceneObject* rig = host.Create("rig");
    platform::SceneObject* a = host.Create("body a");
    platform::SceneObject* b = host.Create("body b");
    auto* look = rig->AddComponent<FPSController>();
    look->Characters = {a, b};
    host.Step(1);
    EXPECT_EQ(a->activeSelf(), level % 2 == 0);
    EXPECT_EQ(b->activeSelf(), level % 2 == 1);
    EXPECT_EQ(look->Character.Get(), level % 2 == 0 ? a : b);
  }
}

TEST_F(FPSControllerBodyTest, ASingleBodyModelIsShownOnOddLevelsToo) {
  // Level 3 is odd and would call for the second model. With only one in the list, that one must
  // be shown instead of none.
  MakeLevel(3);
  platform::SceneObject* rig = host.Create("rig");
  platform::SceneObject* only = host.Create("body");
  auto* look = rig->AddComponent<FPSController>();
  look->Characters = {only};
  host.Step(1);
  EXPECT_TRUE(only->activeSelf());
}

}  // namespace
