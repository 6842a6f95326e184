// The whole shot from a moving vehicle: the player rides a helicopter (the player rig is the vehicle's
// child), the final shot's replay runs in slow motion while the helicopter flies on, and when the bullet
// meets scenery the view comes back to the player's camera where the seat is now, not where it was.
#include <gtest/gtest.h>

#include "game/bulletcam/as_bullet.h"
#include "game/bulletcam/bullet_fire_camera.h"
#include "game/core/vehicle_movement.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "tests/game/bulletcam/shot_rig.h"

namespace {
using bulletcam_test::ShotRig;
using platform::SceneObject;
using platform::Vec3;

TEST(RideShot, TheReplayFromAMovingHelicopterHandsTheViewBackToTheSeatWhereItIsNow) {
  ShotRig rig(1, 1.0f, 40.0f);
  // The helicopter flies sideways, 10 units up, and carries the player.
  SceneObject* heli = rig.Make("helicopter", nullptr, false);
  heli->transform().SetPosition({-20, 10, 0});
  auto* mover = heli->AddComponent<game::VehicleMovement>();
  mover->currentSpeed = 20.0f;
  SceneObject* a = rig.Make("routeA");
  a->transform().SetPosition({400, 10, 0});
  SceneObject* b = rig.Make("routeB");
  b->transform().SetPosition({-400, 10, 0});
  mover->Waypoints = {a, b};
  rig.player->transform().SetParent(&heli->transform(), false);
  rig.player->transform().SetLocalPosition({1, -1, 0});
  heli->SetActive(true);
  rig.game.StepSeconds(1.0f);
  const Vec3 seatOffset = heli->transform().InverseTransformPoint(rig.playerCamera->transform().position());

  // The final shot, from the camera as it flies, at the target's head...
  const Vec3 shotFrom = rig.playerCamera->transform().position();
  game::AS_Bullet* bullet = rig.Fire(shotFrom, rig.targets[0].head->transform().position());
  ASSERT_NE(bullet, nullptr);
  ASSERT_TRUE(bullet->finalShot);
  EXPECT_FALSE(rig.viewCamera()->enabled());
  // ...meets a crate that drops into its way.
  SceneObject* crate = rig.Make("crate");
  const Vec3 target = rig.targets[0].head->transform().position();
  crate->transform().SetPosition(shotFrom + (target - shotFrom) * 0.5f);
  crate->AddComponent<platform::BoxCollider>()->size = {3, 3, 3};
  const bool handedBack = rig.StepUntil([&] { return rig.viewCamera()->enabled(); }, 60 * 30);
  ASSERT_TRUE(handedBack);
  EXPECT_FALSE(rig.ownCamera()->enabled());

  // The helicopter flew on during the replay; the view is at the seat where it is now.
  const Vec3 now = rig.playerCamera->transform().position();
  EXPECT_GT(Vec3::Distance(now, shotFrom), 0.5f);
  EXPECT_LT(Vec3::Distance(now, heli->transform().TransformPoint(seatOffset)), 1e-3f);
  EXPECT_EQ(rig.player->transform().parent(), &heli->transform());
}

}  // namespace
