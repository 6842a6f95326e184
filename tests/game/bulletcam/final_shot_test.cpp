// The whole final shot, as a player plays it: the last target of a level, shot through the rifle from
// the level's vantage point with the game's own bullet and camera content, flies in slow motion under the
// bullet camera, dies, and the level's win sequence runs.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/bulletcam/as_action_camera.h"
#include "game/bulletcam/as_bullet.h"
#include "game/bulletcam/as_bullet_hiter.h"
#include "game/bulletcam/bullet_fire_camera.h"
#include "game/bulletcam/register_bulletcam.h"
#include "game/targets/attacker_move.h"  // completes enemy_death.h
#include "game/targets/carmove.h"
#include "game/targets/enemy_death.h"
#include "game/targets/register_targets.h"
#include "game/weapon/gun.h"
#include "game/weapon/gun_handdle.h"
#include "game/weapon/register_weapon.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/effects.h"
#include "platform/scene/content_library.h"
#include "tests/game/core/level_rig.h"

namespace {
using platform::SceneObject;
using platform::Vec3;

void RegisterShotComponents() {
  game::RegisterWeaponComponents();
  game::RegisterTargetsComponents();
  game::RegisterBulletcamComponents();
}

TEST(FinalShot, TheLastTargetShotFromTheVantagePointFliesInSlowMotionDiesAndWinsTheLevel) {
  RegisterShotComponents();
  gameplay_test::LevelRig rig;  // the game's own content
  platform::ContentLibrary& content = rig.game.engine().content();

  // The level: one deer-like target (body and head zones) at the vantage point's level.
  game::GameManager::LevelManager level = rig.Level(gameplay_test::LT::JungleMode, 0);
  SceneObject* deer = rig.Make("deer", level.levelToOpen.Get());
  deer->SetTag("Animals");
  auto* mover = deer->AddComponent<game::carmove>();
  mover->health = 1.0f;
  SceneObject* zone = rig.Make("Body", deer);
  zone->SetTag("Animal");
  auto* sphere = zone->AddComponent<platform::SphereCollider>();
  sphere->isTrigger = true;
  sphere->radius = 0.6f;
  zone->AddComponent<game::EnemyDeath>()->scoreadd = true;
  zone->AddComponent<game::Hit_Normal>();
  rig.levels->freeRoamLevels = {level};

  // The player's view camera and the rifle with the game's bullet.
  SceneObject* view = rig.Make("PlayerCamera", rig.player);
  auto* viewCamera = view->AddComponent<platform::Camera>();
  rig.holder->FPScamera = viewCamera;
  rig.gun->NormalCamera = viewCamera;
  rig.gun->Bullets = platform::Prefab{"bullet"};

  // The scene's bullet camera and action camera, from their templates.
  SceneObject* cameraObject = content.Instantiate(platform::Prefab{"camera_bullet"});
  ASSERT_NE(cameraObject, nullptr);
  auto* bulletCamera = cameraObject->GetComponent<game::BulletFireCamera>();
  bulletCamera->fpsCamera = view;
  ASSERT_NE(content.Instantiate(platform::Prefab{"camera_action"}), nullptr);

  game::GameManager* gm = rig.Build(2, 0);
  rig.game.Step();
  ASSERT_TRUE(gm->levelReady());
  ASSERT_EQ(gm->EnemiesLeft, 1);
  rig.hud->HowToPlayOff();
  rig.gun->Active = true;  // the level's intro hands the rifle over
  rig.game.Step(30);       // past the rifle's fire rate

  // The deer stands 60 units out along the view.
  const platform::Transform& eye = view->transform();
  deer->transform().SetPosition(eye.position() + eye.forward() * 60.0f);
  rig.game.Step();

  rig.hud->Fire();
  game::AS_Bullet* bullet = rig.game.engine().scenes().FindObjectOfType<game::AS_Bullet>();
  ASSERT_NE(bullet, nullptr);
  ASSERT_TRUE(bullet->finalShot);
  // The game's bullet: both camera paths, the trail on, the model hidden until it flies.
  ASSERT_EQ(bullet->paths.size(), 2u);
  EXPECT_TRUE(bullet->paths[0].IsComplete());
  EXPECT_TRUE(bullet->paths[1].IsComplete());
  EXPECT_TRUE(bullet->bulletTrail->emitting);
  EXPECT_FALSE(bullet->bulletModel->activeSelf());
  EXPECT_EQ(rig.game.engine().clock().timeScale(), 0.0f);
  EXPECT_TRUE(cameraObject->GetComponent<platform::Camera>()->enabled());
  EXPECT_FALSE(viewCamera->enabled());

  // The flight, frame by frame: slow motion all the way to the impact.
  platform::Ref<game::AS_Bullet> flying = bullet;
  const double realStart = rig.game.engine().clock().unscaledTime();
  const double scaledStart = rig.game.engine().clock().time();
  float fastest = 0.0f;
  int frames = 0;
  while (flying && frames < 3600) {
    rig.game.Step();
    ++frames;
    if (flying) fastest = std::max(fastest, rig.game.engine().clock().timeScale());
  }
  ASSERT_FALSE(flying);
  const double realSeconds = rig.game.engine().clock().unscaledTime() - realStart;
  const double scaledSeconds = rig.game.engine().clock().time() - scaledStart;
  EXPECT_GT(realSeconds, 3.0);     // a replay the player can watch
  EXPECT_LT(scaledSeconds, 1.0);   // of well under a second of the game's time
  EXPECT_LE(fastest, 0.2f);

  // The deer is dead, the kill counted, the replay winds down at normal speed on it.
  EXPECT_TRUE(mover->isdead);
  EXPECT_EQ(gm->EnemiesKilled, 1);
  EXPECT_TRUE(bulletCamera->endLookAt || rig.game.engine().clock().timeScale() == 1.0f);
  rig.game.Step(5);
  EXPECT_FLOAT_EQ(rig.game.engine().clock().timeScale(), 1.0f);
  EXPECT_TRUE(bulletCamera->endLookAt);

  // The win sequence: the rifle is locked, and 6 s later the level is won.
  EXPECT_FALSE(rig.gun->Active);
  EXPECT_EQ(rig.EventsNamed(gm->LevelEventName("LevelCompleted")), 0);
  rig.game.StepSeconds(8.5f);
  EXPECT_EQ(rig.EventsNamed(gm->LevelEventName("LevelCompleted")), 1);
  EXPECT_FALSE(rig.hud->gameui);
}

}  // namespace
