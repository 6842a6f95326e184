// The action camera: its time keeper (frozen while paused, passive when another component owns time) and
// the restore of the in-game interface after cut-aways.
#include <gtest/gtest.h>

#include "game/bulletcam/as_action_camera.h"
#include "platform/render/light.h"
#include "tests/game/bulletcam/shot_rig.h"

namespace {
using bulletcam_test::ShotRig;
using game::AS_ActionCamera;
using platform::SceneObject;

// Another component that writes the time scale in both update phases.
class TimeMeddler final : public platform::Behaviour {
 public:
  float scale = 1.0f;
  void Update() override { platform::Engine::Current().clock().SetTimeScale(scale); }
  void LateUpdate() override { platform::Engine::Current().clock().SetTimeScale(scale); }
};

// A ShotRig with an action camera that has already started. The flag is set before the
// constructor's Step, so the camera's first frame already runs in the wanted time mode.
struct ActionRig : ShotRig {
  explicit ActionRig(bool anotherTimeSystem) {
    SceneObject* o = Make("AS_ActionCamera");
    o->AddComponent<platform::Camera>()->SetEnabled(false);
    action = o->AddComponent<AS_ActionCamera>();
    action->HaveAnotherTimeSytem = anotherTimeSystem;
    game.Step();
  }
  AS_ActionCamera* action = nullptr;
};

TEST(ActionCameraTime, WhilePausedTimeStaysFrozenWhateverAnotherComponentSets) {
  for (bool another : {true, false}) {
    SCOPED_TRACE(another ? "another time system" : "the keeper owns time");
    ActionRig rig(another);
    rig.Make("meddler")->AddComponent<TimeMeddler>();
    rig.hud->PauseGame();
    for (int frame = 0; frame < 30; ++frame) {
      rig.game.Step();
      ASSERT_EQ(rig.clock().timeScale(), 0.0f) << frame;
      // A scale of 0 read after the frame could hide a moment within it when the meddler's 1 was
      // in force; a physics step taken in that moment would show up here.
      ASSERT_EQ(rig.game.engine().lastPhysicsSteps(), 0) << frame;
    }
    rig.hud->ResumeGame();
    rig.game.Step(2);
    EXPECT_FLOAT_EQ(rig.clock().timeScale(), 1.0f);
  }
}

TEST(ActionCameraTime, WithAnotherTimeSystemTheKeeperNeverTouchesTheScale) {
  ActionRig rig(true);
  rig.clock().SetTimeScale(0.3f);
  // 0.006 is 0.02 * 0.3, the step length that matches the scale set above; both have to survive as
  // a pair.
  rig.clock().SetFixedDeltaTime(0.006f);
  rig.game.StepSeconds(3.0f);  // past SlowTimeDuration and TimeDuration
  EXPECT_FLOAT_EQ(rig.clock().timeScale(), 0.3f);
  EXPECT_FLOAT_EQ(rig.clock().fixedDeltaTime(), 0.006f);
}

TEST(ActionCameraTime, WithoutOneItEasesHalfwayToItsTargetAndReturnsToNormalSpeed) {
  ActionRig rig(false);
  // The field is static, so a value left by another rig would carry over. The step length expected
  // below rests on it: 0.02 * 0.6 = 0.012.
  ASSERT_FLOAT_EQ(AS_ActionCamera::initialFixedTimeStep, 0.02f);
  rig.action->timeScaleTarget = 1.0f;
  rig.action->slowtimeTemp = rig.clock().unscaledTime();  // normal speed returns 2 real seconds from now
  rig.clock().SetTimeScale(0.2f);
  rig.game.Step();
  // Each frame covers half of what remains to the target of 1: from 0.2 to 0.6 here, then from 0.6
  // to 0.8.
  EXPECT_FLOAT_EQ(rig.clock().timeScale(), 0.6f);
  EXPECT_FLOAT_EQ(rig.clock().fixedDeltaTime(), 0.012f);
  rig.game.Step();
  EXPECT_FLOAT_EQ(rig.clock().timeScale(), 0.8f);

  // This takes effect at once, with no easing, so the scale is checked before another frame runs.
  rig.action->TimeSetNow(0.25f);
  EXPECT_TRUE(rig.action->timeSetByASK);
  EXPECT_FLOAT_EQ(rig.clock().timeScale(), 0.25f);
  rig.game.Step(10);
  EXPECT_FLOAT_EQ(rig.clock().timeScale(), 0.25f);  // its own setting is the new normal speed
  // Once the time is up only the flag drops; the scale stays at 0.25.
  rig.game.StepSeconds(2.0f);
  EXPECT_FALSE(rig.action->timeSetByASK);
  EXPECT_FLOAT_EQ(rig.clock().timeScale(), 0.25f);
}

TEST(ActionCameraTime, TheStepLengthItScalesIsTheOneFoundWhenTheFirstActionCameraStarted) {
  // A value unlike the 0.01 given to the clock below, so the last check can tell that starting the
  // component wrote the field.
  AS_ActionCamera::initialFixedTimeStep = 1.0f;
  // A plain ShotRig, because ActionRig steps a frame in its constructor and would start the camera
  // before the clock's step length is changed.
  ShotRig rig;
  rig.clock().SetFixedDeltaTime(0.01f);
  SceneObject* o = rig.Make("AS_ActionCamera");
  AS_ActionCamera* action = o->AddComponent<AS_ActionCamera>();
  EXPECT_FLOAT_EQ(AS_ActionCamera::initialFixedTimeStep, 1.0f);  // until it starts
  rig.game.Step();
  EXPECT_FLOAT_EQ(AS_ActionCamera::initialFixedTimeStep, 0.01f);
  EXPECT_EQ(action->uc.Get(), rig.hud);
  EXPECT_EQ(action->gm.Get(), rig.gm);
}

TEST(ActionCameraRestore, GivesTheInterfaceBackOnlyWhenACutAwayAskedForIt) {
  ActionRig rig(true);
  rig.hud->InGameUI->SetActive(false);
  rig.hud->OnFootUI->SetActive(false);
  rig.action->CameraRestore();
  EXPECT_FALSE(rig.hud->InGameUI->activeSelf());
  EXPECT_FALSE(rig.hud->OnFootUI->activeSelf());

  // The flag is the request: restoring shows both panels and clears it, so one request restores
  // once.
  rig.action->cameraTemp = true;
  rig.action->CameraRestore();
  EXPECT_FALSE(rig.action->cameraTemp);
  EXPECT_TRUE(rig.hud->InGameUI->activeSelf());
  EXPECT_TRUE(rig.hud->OnFootUI->activeSelf());
}

TEST(ActionCameraRestore, ClearsItsTargetsEveryFrameOnceTheirTimeIsUpRestoringWhatWasAskedFor) {
  ActionRig rig(true);
  rig.action->timeTemp = rig.clock().unscaledTime();
  rig.action->LengthMult = 3.0f;
  rig.action->lookAtTarget = rig.targets[0].root;
  rig.action->cameraTemp = true;
  rig.hud->OnFootUI->SetActive(false);
  rig.game.StepSeconds(1.5f);
  EXPECT_TRUE(rig.action->cameraTemp);
  EXPECT_FALSE(rig.hud->OnFootUI->activeSelf());
  // 2.5 seconds have now passed since timeTemp, against 1.5 at the checks above, so the time limit
  // lies between the two.
  rig.game.StepSeconds(1.0f);
  EXPECT_FALSE(rig.action->cameraTemp);
  EXPECT_TRUE(rig.hud->OnFootUI->activeSelf());
  EXPECT_FLOAT_EQ(rig.action->LengthMult, 1.0f);
  EXPECT_FALSE(rig.action->lookAtTarget);
}

TEST(ActionCameraLight, TheSpotLightIsLitExactlyWhileTheActionCameraIsOn) {
  ActionRig rig(true);
  SceneObject* lamp = rig.Make("spot");
  auto* light = lamp->AddComponent<platform::Light>();
  rig.action->SpotLight = light;
  // The light is switched during a frame, so a step has to come between each change and its check.
  rig.game.Step();
  EXPECT_FALSE(light->enabled());
  rig.action->MainCamera->SetEnabled(true);
  rig.game.Step();
  EXPECT_TRUE(light->enabled());
}

}  // namespace
