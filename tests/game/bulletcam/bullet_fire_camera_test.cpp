// The bullet camera: the hold, the follow along the bullet's path, the time-scale rules, the narrowing
// view and the wind-down after the impact.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/game/bulletcam/shot_rig.h"

namespace {
using bulletcam_test::ShotRig;
using platform::SceneObject;
using platform::Vec3;

TEST(BulletCameraTime, StandsStillForATenthOfARealSecondThenClimbsByOnePointFivePercentOfTheGapPerFrame) {
  ShotRig rig(1, 1.0f, 400.0f);
  game::AS_Bullet* bullet = rig.FireAt(rig.targets[0].body);
  ASSERT_TRUE(bullet->finalShot);
  platform::Clock& clock = rig.clock();
  EXPECT_EQ(clock.timeScale(), 0.0f);
  // The physics step asks for 0.02 x 0; the engine's shortest step stands in, and at scale 0 no step runs.
  EXPECT_FLOAT_EQ(clock.fixedDeltaTime(), platform::Clock::kMinFixedDeltaTime);
  // The first frozen frame may still spend what was left over from the last full step (the engine runs
  // it in its shortest steps); after that no step runs while time stands still.
  rig.game.Step();
  const uint64_t steps = rig.game.engine().physics().stepCount();
  rig.game.Step(4);  // 0.083 s of real time in all
  EXPECT_EQ(clock.timeScale(), 0.0f);
  EXPECT_EQ(rig.game.engine().physics().stepCount(), steps);
  EXPECT_FALSE(rig.camera->follow);
  EXPECT_EQ(bullet->transform().position(), ShotRig::kMuzzle);

  rig.game.Step(2);  // past 0.1 s: the follow has begun
  ASSERT_TRUE(rig.camera->follow);
  float previous = clock.timeScale();
  EXPECT_GT(previous, 0.0f);
  for (int frame = 0; frame < 60; ++frame) {
    rig.game.Step();
    const float expected = previous + (0.05f - previous) * 0.015f;
    ASSERT_FLOAT_EQ(clock.timeScale(), expected) << "frame " << frame;
    ASSERT_FLOAT_EQ(clock.fixedDeltaTime(), std::max(0.02f * expected, platform::Clock::kMinFixedDeltaTime));
    previous = expected;
  }
}

TEST(BulletCameraTime, TheTravelScaleNeverReachesItsGoalExactlySoNoExtraTravelTimeIsAdded) {
  ShotRig rig(1, 1.0f, 5000.0f);
  ASSERT_TRUE(rig.FireAt(rig.targets[0].body)->finalShot);
  // The climb stalls a few float steps short of 0.05 after about 860 frames; the bullet's second of scaled
  // time lasts beyond 1000.
  rig.game.Step(1000);
  ASSERT_TRUE(rig.camera->follow);
  EXPECT_GT(rig.camera->currentDistance, 1.5f);
  EXPECT_EQ(rig.camera->tempTravelTime, 0.0f);
  EXPECT_LT(rig.camera->lerpTime, 0.05f);
  EXPECT_GT(rig.camera->lerpTime, 0.0499f);
}

TEST(BulletCameraTime, ASpeedBackDistanceBeyondTheLastStretchTakesTheScaleToTwoTenths) {
  ShotRig rig(1, 1.0f, 8.0f);
  rig.camera->speedBackDistance = 3.0f;
  game::AS_Bullet* bullet = rig.FireAt(rig.targets[0].body);
  platform::Ref<game::AS_Bullet> alive = bullet;
  int nearSamples = 0;
  int lastStretchSamples = 0;
  ASSERT_TRUE(rig.StepUntil(
      [&] {
        if (!alive || !rig.camera->follow) return !alive;
        if (rig.camera->currentDistance < 3.0f) {
          ++nearSamples;
          EXPECT_FLOAT_EQ(rig.camera->lerpTime, 0.2f) << rig.camera->currentDistance;
          if (rig.camera->currentDistance < 1.5f) ++lastStretchSamples;
        }
        return false;
      },
      3600));
  EXPECT_GT(nearSamples, 0);
  EXPECT_GT(lastStretchSamples, 0);
  EXPECT_FLOAT_EQ(rig.clock().timeScale(), 1.0f);  // the strike restores normal time
}

TEST(BulletCameraTime, WithTheDefaultsTheLastStretchSlowsTowardTheFinalScale) {
  ShotRig rig(1, 1.0f, 8.0f);
  rig.camera->speedBackDistance = 0.0f;  // no speed-back: the last 1.5 units crawl
  platform::Ref<game::AS_Bullet> alive = rig.FireAt(rig.targets[0].body);
  ASSERT_TRUE(rig.StepUntil([&] { return !alive || rig.camera->currentDistance < 1.5f; }, 3600));
  ASSERT_TRUE(alive);
  ASSERT_TRUE(rig.camera->follow);
  EXPECT_FLOAT_EQ(rig.camera->lerpTime, 0.003f);
  EXPECT_FLOAT_EQ(rig.clock().timeScale(), 0.003f);
}

TEST(BulletCameraView, NarrowsTheViewOnlyInTheSecondHalfOfTheFlight) {
  ShotRig rig(1, 1.0f, 20.0f);
  platform::Ref<game::AS_Bullet> alive = rig.FireAt(rig.targets[0].body);
  platform::Camera* own = rig.ownCamera();
  bool narrowed = false;
  ASSERT_TRUE(rig.StepUntil(
      [&] {
        if (!alive) return true;
        if (rig.camera->distancePercent >= 0.5f) {
          EXPECT_FLOAT_EQ(own->fieldOfView, 100.0f);
        }
        narrowed = narrowed || own->fieldOfView < 99.0f;
        return false;
      },
      3600));
  EXPECT_TRUE(narrowed);
  rig.game.StepSeconds(2.0f);
  EXPECT_NEAR(own->fieldOfView, 40.0f, 0.5f);  // it goes back to 100 only through ResetCam
}

TEST(BulletCameraFollow, RidesThePathThatTravelsWithTheBulletAndLooksAtIt) {
  ShotRig rig(1, 1.0f, 40.0f);
  game::AS_Bullet* bullet = rig.FireAt(rig.targets[0].body);
  // The starting orientation is the walking rig's, then turned to the bullet.
  Vec3 toBullet = (bullet->transform().position() - rig.cameraObject->transform().position()).Normalized();
  EXPECT_NEAR(Vec3::Dot(rig.cameraObject->transform().forward(), toBullet), 1.0f, 1e-4f);
  platform::Ref<game::AS_Bullet> alive = bullet;
  ASSERT_TRUE(rig.StepUntil([&] { return rig.camera->distancePercent < 0.9f; }, 3600));
  ASSERT_TRUE(alive);
  const game::CurvePath& path = rig.camera->path;
  const Vec3 expected = path.PointAt(1.0f - rig.camera->distancePercent);
  EXPECT_LT(Vec3::Distance(rig.cameraObject->transform().position(), expected), 1e-3f);
  // The path's points are the bullet's children: the curve has come along with it.
  EXPECT_GT(path.startPoint->transform().position().z, 2.0f);
  toBullet = (bullet->bulletModel->transform().position() - rig.cameraObject->transform().position()).Normalized();
  EXPECT_NEAR(Vec3::Dot(rig.cameraObject->transform().forward(), toBullet), 1.0f, 1e-3f);
}

// The player's rig, and the bullet camera with it, may ride a vehicle: the camera still rides the
// bullet's path in the world and turns to the bullet's heading in the world while its parent moves.
TEST(BulletCameraFollow, UnderAMovingParentItStillRidesThePathInTheWorld) {
  ShotRig rig(1, 1.0f, 40.0f);
  SceneObject* ride = rig.Make("ride");
  ride->transform().SetPosition({3.0f, 1.0f, -2.0f});
  ride->transform().SetEulerAngles({0.0f, 40.0f, 0.0f});
  rig.cameraObject->transform().SetParent(&ride->transform());
  platform::Ref<game::AS_Bullet> alive = rig.FireAt(rig.targets[0].body);
  const game::CurvePath& path = rig.camera->path;
  EXPECT_LT(Vec3::Distance(rig.cameraObject->transform().position(), path.PointAt(0.0f)), 1e-3f);
  float worst = 0.0f;
  ASSERT_TRUE(rig.StepUntil(
      [&] {
        if (!alive || rig.camera->distancePercent < 0.15f) return true;
        if (rig.camera->follow && rig.camera->distancePercent >= 0.2f) {
          const Vec3 expected = path.PointAt(1.0f - rig.camera->distancePercent);
          worst = std::max(worst, Vec3::Distance(rig.cameraObject->transform().position(), expected));
        }
        ride->transform().Translate({0.05f, 0.0f, 0.0f}, platform::Transform::Space::World);
        return false;
      },
      3600));
  EXPECT_LT(worst, 1e-3f);
  ASSERT_TRUE(alive);
  ASSERT_TRUE(rig.camera->checkRot);  // the turn to the bullet's heading has run
  EXPECT_NEAR(Vec3::Dot(rig.cameraObject->transform().forward(), alive->transform().forward()), 1.0f, 1e-3f);
}

TEST(BulletCameraWindDown, AfterTheStrikeTimeIsNormalAndTheCameraRisesAwayLookingAtTheTarget) {
  ShotRig rig(1, 1.0f, 12.0f);
  platform::Ref<game::AS_Bullet> alive = rig.FireAt(rig.targets[0].body);
  ASSERT_TRUE(rig.StepUntil([&] { return !alive; }, 3600));
  rig.game.Step(2);
  EXPECT_FALSE(rig.camera->follow);
  EXPECT_TRUE(rig.camera->endLookAt);
  EXPECT_TRUE(rig.camera->done);
  EXPECT_FLOAT_EQ(rig.clock().timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(rig.clock().fixedDeltaTime(), 0.02f);
  const Vec3 before = rig.cameraObject->transform().position();
  rig.game.StepSeconds(3.5f);
  const Vec3 after = rig.cameraObject->transform().position();
  // It rose 5 to 9 units and drifted up to 10 sideways (measured from a point of the shake, which swings
  // up to 1 unit).
  EXPECT_GE(after.y - before.y, 3.9f);
  EXPECT_LE(after.y - before.y, 10.1f);
  EXPECT_LE(std::fabs(after.x - before.x), 11.1f);
  const Vec3 toTarget = (rig.targets[0].root->transform().position() - after).Normalized();
  EXPECT_NEAR(Vec3::Dot(rig.cameraObject->transform().forward(), toTarget), 1.0f, 1e-3f);
  EXPECT_TRUE(rig.ownCamera()->enabled());  // the level's end takes it from here
}

// An animal the level does not count walks into the line of the final shot after it was fired: the
// bullet strikes its zone, and either the animal lives on or its kill leaves the level's target standing.
// Either way the level is not ending, so once the wind-down has run the player gets everything back.
TEST(BulletCameraWindDown, AStrikeThatDoesNotEndTheLevelGivesTheViewRifleAndControlsBack) {
  for (const float intruderHealth : {3.0f, 1.0f}) {
    SCOPED_TRACE(intruderHealth);
    ShotRig rig(1, 1.0f, 20.0f);
    rig.hud->ScopeToggle();  // scope up
    platform::Ref<game::AS_Bullet> alive = rig.FireAt(rig.targets[0].body);
    ASSERT_TRUE(alive->finalShot);
    bulletcam_test::Target intruder = rig.MakeTarget("intruder", {0.0f, 0.0f, 10.0f}, intruderHealth);
    for (SceneObject* zone : {intruder.body, intruder.head}) zone->GetComponent<game::EnemyDeath>()->scoreadd = false;

    ASSERT_TRUE(rig.StepUntil([&] { return !alive; }, 3600));
    EXPECT_TRUE(rig.camera->targetStruck);
    EXPECT_FLOAT_EQ(intruder.mover->health, intruderHealth - 1.0f);
    EXPECT_FLOAT_EQ(rig.targets[0].mover->health, 1.0f);
    rig.game.StepSeconds(3.5f);  // the wind-down: shake, drift
    EXPECT_TRUE(rig.viewCamera()->enabled());
    EXPECT_FALSE(rig.ownCamera()->enabled());
    EXPECT_TRUE(rig.rifle()->Active);
    EXPECT_TRUE(rig.hud->gameui);
    EXPECT_TRUE(rig.hud->InGameUI->activeSelf());
    EXPECT_TRUE(rig.hud->targetsPanel->activeSelf());
    EXPECT_TRUE(rig.hud->scopeActive);  // raised again
    EXPECT_FALSE(rig.camera->endLookAt);
    EXPECT_FLOAT_EQ(rig.ownCamera()->fieldOfView, 100.0f);
    EXPECT_FLOAT_EQ(rig.clock().timeScale(), 1.0f);
  }
}

TEST(BulletCameraWindDown, ABulletGoneWhileTheReplayStandsStillStillGivesTheViewBack) {
  // Time stands still at the replay's start, and no physics step runs at that scale: the replay must
  // not wait for one to notice that its bullet is gone.
  ShotRig rig(1, 1.0f, 400.0f);
  platform::Ref<game::AS_Bullet> alive = rig.FireAt(rig.targets[0].body);
  ASSERT_TRUE(alive->finalShot);
  ASSERT_EQ(rig.clock().timeScale(), 0.0f);
  rig.game.scenes().Destroy(&alive->gameObject());
  rig.game.StepSeconds(2.0f);
  EXPECT_FALSE(alive);
  EXPECT_FALSE(rig.camera->follow);
  EXPECT_TRUE(rig.viewCamera()->enabled());
  EXPECT_FALSE(rig.ownCamera()->enabled());
  EXPECT_GT(rig.clock().timeScale(), 0.0f);
}

}  // namespace
