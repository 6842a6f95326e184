// The bullet: the start ray decides each shot; only the shot that ends the level flies, and while it
// flies its trigger settles the outcome.
#include <gtest/gtest.h>

#include "game/bulletcam/curve_path.h"
#include "tests/game/bulletcam/shot_rig.h"

namespace {
using bulletcam_test::ShotRig;
using platform::SceneObject;
using platform::Vec3;

TEST(BulletCurve, CubicBezierRunsFromTheFirstPointToTheLastThroughTheWeightedMiddle) {
  const Vec3 p0{0, 0, 0}, p1{0, 4, 0}, p2{4, 4, 0}, p3{4, 0, 0};
  EXPECT_EQ(game::CubicBezier(0.0f, p0, p1, p2, p3), p0);
  EXPECT_EQ(game::CubicBezier(1.0f, p0, p1, p2, p3), p3);
  // At 0.5 the weights are 1/8, 3/8, 3/8, 1/8.
  const Vec3 mid = game::CubicBezier(0.5f, p0, p1, p2, p3);
  EXPECT_FLOAT_EQ(mid.x, 2.0f);
  EXPECT_FLOAT_EQ(mid.y, 3.0f);
}

struct ShotCase {
  const char* name;
  int targets;       // targets still alive in the level
  float health;      // hit points of the target shot
  float distance;    // units from the muzzle
  bool flies;
};

TEST(BulletShot, OnlyTheShotThatCanEndTheLevelFlies) {
  const ShotCase cases[] = {
      {"two targets left", 2, 1.0f, 30.0f, false},
      {"last target, 2 units away", 1, 1.0f, 2.0f, false},
      {"last target, healthy", 1, 3.0f, 30.0f, false},
      {"last target, one hit point left", 1, 1.0f, 30.0f, true},
      {"last target, half a hit point left", 1, 0.5f, 30.0f, true},
  };
  for (const ShotCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The zone's centre is `distance` away; the ray meets its surface 0.5 units earlier.
    ShotRig rig(c.targets, c.health, c.distance + 0.5f);
    const bulletcam_test::Target& t = rig.targets[0];
    game::AS_Bullet* bullet = rig.FireAt(t.body);
    ASSERT_NE(bullet, nullptr);
    platform::Ref<game::AS_Bullet> alive = bullet;
    EXPECT_EQ(bullet->finalShot, c.flies);
    EXPECT_FLOAT_EQ(bullet->hit.distance, c.distance);
    if (c.flies) {
      // The hit waits for the flight; the replay has the view and the rifle is locked.
      EXPECT_FLOAT_EQ(t.mover->health, c.health);
      EXPECT_EQ(rig.camera->bullet.Get(), bullet);
      EXPECT_TRUE(rig.ownCamera()->enabled());
      EXPECT_FALSE(rig.viewCamera()->enabled());
      EXPECT_FALSE(rig.rifle()->Active);
      EXPECT_FALSE(rig.hud->targetsPanel->activeSelf());
      EXPECT_FLOAT_EQ(t.mover->currentTimeSpeed, 0.5f);  // the target slows down for the replay
      rig.game.Step();
      EXPECT_TRUE(alive);
    } else {
      // One hit, at once: one hit point less, the impact effect on the zone, the hit sound.
      EXPECT_FLOAT_EQ(t.mover->health, c.health - 1.0f);
      EXPECT_NE(t.body->transform().Find("Impact"), nullptr);
      EXPECT_TRUE(rig.Played("hit"));
      EXPECT_TRUE(rig.viewCamera()->enabled());
      EXPECT_FALSE(rig.ownCamera()->enabled());
      EXPECT_FLOAT_EQ(rig.clock().timeScale(), 1.0f);
      rig.game.Step();
      EXPECT_FALSE(alive);  // gone at the end of the frame it was fired in
      EXPECT_FLOAT_EQ(t.mover->health, c.health - 1.0f);
    }
  }
}

TEST(BulletShot, AMissExpiresAfterOneSecondOfScaledTimeAndTouchesNothing) {
  ShotRig rig(1, 1.0f);
  platform::Ref<game::AS_Bullet> bullet = rig.Fire(ShotRig::kMuzzle, {0.0f, 0.0f, -10.0f});
  ASSERT_TRUE(bullet);
  EXPECT_FALSE(bullet->hit.any);
  EXPECT_FALSE(bullet->finalShot);
  rig.game.StepSeconds(0.9f);
  EXPECT_TRUE(bullet);
  rig.game.StepSeconds(0.2f);
  EXPECT_FALSE(bullet);
  EXPECT_FLOAT_EQ(rig.targets[0].mover->health, 1.0f);
}

TEST(BulletShot, AHeadShotRidesTheFirstCameraPathAndABodyShotTheSecond) {
  for (bool head : {true, false}) {
    SCOPED_TRACE(head ? "head" : "body");
    ShotRig rig(1, 1.0f);
    const bulletcam_test::Target& t = rig.targets[0];
    game::AS_Bullet* bullet = rig.FireAt(head ? t.head : t.body);
    ASSERT_TRUE(bullet->finalShot);
    const game::CurvePath& chosen = bullet->paths[head ? 0 : 1];
    EXPECT_EQ(rig.camera->path.startPoint.Get(), chosen.startPoint.Get());
    EXPECT_EQ(rig.camera->path.endPoint.Get(), chosen.endPoint.Get());
    EXPECT_EQ(rig.camera->target.Get(), t.root);  // the zone's parent
    // The camera starts on the chosen path, which is part of the bullet.
    EXPECT_EQ(rig.cameraObject->transform().position(), chosen.startPoint->transform().position());
  }
}

// Runs frames until the flying bullet is gone (at most ~60 s of real time).
bool FlyOut(ShotRig& rig, const platform::Ref<game::AS_Bullet>& bullet) {
  return rig.StepUntil([&] { return !bullet; }, 3600);
}

TEST(BulletFlight, PassesThroughThePlayerDeadBodiesOtherBulletsAndNonZonePartsToStrikeTheTarget) {
  ShotRig rig(1, 1.0f, 20.0f);
  bulletcam_test::Target& t = rig.targets[0];
  // Things in the line of fire that the start ray does not see (dead bodies sit on layer 24) but the
  // flying bullet's trigger touches.
  struct Obstacle {
    const char* tag;
    int layer;
    bool partOfTarget;
  };
  const Obstacle obstacles[] = {{"Player", 0, false}, {"IgnoreTagThis", bulletcam_test::kDeadLayer, false},
                                {"Bullet", 0, false}, {"Untagged", bulletcam_test::kDeadLayer, true}};
  game::AS_Bullet* bullet = rig.FireAt(t.body);
  ASSERT_TRUE(bullet->finalShot);
  float z = 4.0f;
  for (const Obstacle& o : obstacles) {
    SceneObject* thing = rig.Make(std::string("obstacle_") + o.tag, o.partOfTarget ? t.root : nullptr);
    thing->SetTag(o.tag);
    thing->SetLayer(o.layer);
    thing->transform().SetPosition({0.0f, 0.0f, z});
    thing->AddComponent<platform::BoxCollider>()->size = {2.0f, 2.0f, 0.5f};
    z += 3.0f;
  }
  // A dead target's zone too.
  bulletcam_test::Target dead = rig.MakeTarget("deadTarget", {0.0f, 0.0f, 16.0f}, 0.0f);
  dead.mover->isdead = true;
  dead.body->SetLayer(bulletcam_test::kDeadLayer);

  platform::Ref<game::AS_Bullet> alive = bullet;
  ASSERT_TRUE(FlyOut(rig, alive));
  EXPECT_FLOAT_EQ(t.mover->health, 0.0f);  // struck: one hit
  EXPECT_TRUE(t.mover->isdead);
  EXPECT_FALSE(t.body->activeSelf());      // the zone of a dead target is switched off
  EXPECT_TRUE(rig.camera->targetStruck);
  EXPECT_TRUE(rig.ownCamera()->enabled());  // the replay winds down on the dying target
  EXPECT_FALSE(rig.rifle()->Active);
  EXPECT_EQ(game::HapticFeedback::CountOf(game::HapticFeedback::Pulse::HeavyImpact), 2);
  EXPECT_TRUE(rig.Played("hit"));
}

TEST(BulletFlight, SceneryInTheWayHandsTheViewScopeAndRifleBackAtOnce) {
  ShotRig rig(1, 1.0f, 20.0f);
  rig.hud->ScopeToggle();  // scope up
  ASSERT_TRUE(rig.hud->scopeActive);
  game::AS_Bullet* bullet = rig.FireAt(rig.targets[0].body);
  ASSERT_TRUE(bullet->finalShot);
  EXPECT_FALSE(rig.hud->scopeActive);  // lowered for the replay
  EXPECT_FALSE(rig.hud->gameui);
  // A tree that the target stepped behind after the shot.
  SceneObject* tree = rig.Make("tree");
  tree->transform().SetPosition({0.0f, 0.0f, 8.0f});
  tree->AddComponent<platform::BoxCollider>()->size = {2.0f, 6.0f, 1.0f};

  platform::Ref<game::AS_Bullet> alive = bullet;
  ASSERT_TRUE(FlyOut(rig, alive));
  EXPECT_FLOAT_EQ(rig.targets[0].mover->health, 1.0f);
  EXPECT_TRUE(rig.viewCamera()->enabled());
  EXPECT_FALSE(rig.ownCamera()->enabled());
  EXPECT_TRUE(rig.rifle()->Active);
  EXPECT_TRUE(rig.hud->gameui);
  EXPECT_TRUE(rig.hud->InGameUI->activeSelf());
  EXPECT_TRUE(rig.hud->targetsPanel->activeSelf());
  EXPECT_TRUE(rig.hud->scopeActive);  // raised again
  EXPECT_FALSE(rig.camera->follow);
  EXPECT_FLOAT_EQ(rig.ownCamera()->fieldOfView, 100.0f);
  EXPECT_FLOAT_EQ(rig.clock().timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(rig.clock().fixedDeltaTime(), 0.02f);
  EXPECT_EQ(game::HapticFeedback::CountOf(game::HapticFeedback::Pulse::HeavyImpact), 0);
}

TEST(BulletFlight, ABulletThatVanishesWithoutAHitGivesTheViewAndTheRifleBack) {
  ShotRig rig(1, 1.0f, 20.0f);
  bulletcam_test::Target& t = rig.targets[0];
  game::AS_Bullet* bullet = rig.FireAt(t.body);
  ASSERT_TRUE(bullet->finalShot);
  // The zone is switched off under the flying bullet: it flies on and expires after 1 s of scaled time.
  t.body->GetComponent<platform::SphereCollider>()->SetEnabled(false);
  platform::Ref<game::AS_Bullet> alive = bullet;
  ASSERT_TRUE(FlyOut(rig, alive));
  rig.game.Step(2);
  EXPECT_FLOAT_EQ(t.mover->health, 1.0f);
  EXPECT_TRUE(rig.viewCamera()->enabled());
  EXPECT_FALSE(rig.ownCamera()->enabled());
  EXPECT_TRUE(rig.rifle()->Active);
  EXPECT_TRUE(rig.hud->gameui);
  EXPECT_TRUE(rig.hud->targetsPanel->activeSelf());
  EXPECT_FLOAT_EQ(rig.clock().timeScale(), 1.0f);
}

TEST(BulletFlight, GainsOneUnitPerSecondEachPhysicsStepAfterATenthOfASecond) {
  ShotRig rig(1, 1.0f, 200.0f);
  game::AS_Bullet* bullet = rig.FireAt(rig.targets[0].body);
  ASSERT_TRUE(bullet->finalShot);
  auto* body = bullet->GetComponent<platform::Rigidbody>();
  rig.game.StepSeconds(0.09f);
  EXPECT_FLOAT_EQ(body->speed(), 0.0f);
  EXPECT_FALSE(bullet->bulletModel->activeSelf());
  const uint64_t stepsBefore = rig.game.engine().physics().stepCount();
  rig.game.StepSeconds(3.0f);
  const auto steps = static_cast<float>(rig.game.engine().physics().stepCount() - stepsBefore);
  ASSERT_GT(steps, 10.0f);
  // One unit per second more at each step (the first step after the hold may fall either side of it).
  EXPECT_NEAR(body->speed(), steps, 2.0f);
  const Vec3 heading = body->velocity.Normalized();
  EXPECT_NEAR(Vec3::Dot(heading, bullet->transform().forward()), 1.0f, 1e-4f);
}

}  // namespace
