#pragma once
// Shared by the bullet and camera tests: a running level (the HUD, the level controller, the player rig
// and its rifle, from the level controller's own test rig) with what a shot needs on top: the player's
// view camera, the walking rig's PlayerRotate, the bullet camera, and targets whose hit zones are
// triggers tagged "Animal" with EnemyDeath and Hit_Normal. The content folder holds a small bullet
// template whose two camera paths are child points, and an impact effect.
//
// The scene: the shooter stands at the origin, looking along +z; targets stand further along +z.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bulletcam/as_action_camera.h"
#include "game/bulletcam/as_bullet.h"
#include "game/bulletcam/as_bullet_hiter.h"
#include "game/bulletcam/bullet_fire_camera.h"
#include "game/bulletcam/haptic_feedback.h"
#include "game/bulletcam/register_bulletcam.h"
#include "game/targets/carmove.h"
#include "game/targets/attacker_move.h"  // completes enemy_death.h
#include "game/targets/enemy_death.h"
#include "game/weapon/gun.h"
#include "game/weapon/player_rotate.h"
#include "game/targets/register_targets.h"
#include "game/weapon/register_weapon.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/scene/content_library.h"
#include "tests/game/core/level_rig.h"

namespace bulletcam_test {

using platform::SceneObject;
using platform::Vec3;

// Layer 24 holds dead bodies; the bullet's ray leaves it out, as the rifle's does.
constexpr int kDeadLayer = 24;

inline testing_support::TempDir& ContentDir() {
  static testing_support::TempDir dir;
  static bool written = false;
  if (!written) {
    dir.WriteFile("scenes.json", R"({"scenes": []})");
    dir.WriteFile("audio/clips.json", R"({"clips": [{"name": "hit", "length": 0.4}]})");
    // Head path starts up and to the left of the bullet, body path to the right.
    dir.WriteFile("templates/test_bullet.json", R"({"object": {
      "id": "bullet", "name": "Bullet", "tag": "Bullet",
      "components": [
        {"type": "AS_Bullet", "bulletTrail": "bullet", "bulletModel": "model", "ignoreLyer": 4278190075,
         "paths": [
           {"startPoint": "h0", "curvePoint1": "h1", "curvePoint2": "h2", "endPoint": "h3"},
           {"startPoint": "b0", "curvePoint1": "b1", "curvePoint2": "b2", "endPoint": "b3"}]},
        {"type": "TrailRenderer", "emitting": false},
        {"type": "Rigidbody", "useGravity": false},
        {"type": "SphereCollider", "isTrigger": true, "radius": 0.05}],
      "children": [
        {"id": "model", "name": "BulletModel", "components": [{"type": "MeshRenderer", "mesh": "capsule"}]},
        {"id": "h0", "position": [-1, 0.5, -1]}, {"id": "h1", "position": [-0.6, 0.4, -0.4]},
        {"id": "h2", "position": [-0.3, 0.3, -0.2]}, {"id": "h3", "position": [0, 0.2, -0.6]},
        {"id": "b0", "position": [1, 0.3, -1]}, {"id": "b1", "position": [0.6, 0.3, -0.4]},
        {"id": "b2", "position": [0.3, 0.2, -0.2]}, {"id": "b3", "position": [0, 0.1, -0.6]}]}})");
    dir.WriteFile("templates/test_impact.json", R"({"object": {"id": "impact", "name": "Impact"}})");
    written = true;
  }
  return dir;
}

inline platform::EngineConfig Config() {
  platform::EngineConfig c;
  c.contentDir = ContentDir().path();
  return c;
}

inline void RegisterShotComponents() {
  game::RegisterWeaponComponents();
  game::RegisterTargetsComponents();
  game::RegisterBulletcamComponents();
}

struct Target {
  SceneObject* root = nullptr;
  game::carmove* mover = nullptr;
  SceneObject* body = nullptr;  // zone "Body": a sphere of radius 0.5 at the root
  SceneObject* head = nullptr;  // zone "Head": a sphere of radius 0.25, 1 unit above the root
};

class ShotRig : public gameplay_test::LevelRig {
 public:
  explicit ShotRig(int targets = 1, float health = 1.0f, float distance = 30.0f)
      : LevelRig((RegisterShotComponents(), Config())) {
    game::HapticFeedback::ForgetPlayed();
    game::GameManager::LevelManager level = Level(gameplay_test::LT::JungleMode, 0);
    levelRoot = level.levelToOpen.Get();
    for (int i = 0; i < targets; ++i)
      this->targets.push_back(MakeTarget("target" + std::to_string(i), {i * 3.0f, 0.0f, distance}, health));
    levels->freeRoamLevels = {level};

    playerCamera = Make("PlayerCamera", player);
    playerCamera->AddComponent<platform::Camera>();
    holder->FPScamera = playerCamera->GetComponent<platform::Camera>();
    rotateRig = Make("PlayerRotate");
    rotateRig->transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    rotateRig->AddComponent<game::PlayerRotate>();

    SceneObject* hitSound = Make("sfx_hit");
    hitSound->AddComponent<platform::AudioSource>()->SetPlayOnAwake(false);
    hitSound->GetComponent<platform::AudioSource>()->SetClip(platform::AudioClipRef("hit"));

    hud->targetsPanel = Make("targetsPanel", hud->InGameUI.Get());
    hud->OnFootUI = Make("OnFootUI", hud->InGameUI.Get());

    cameraObject = Make("BulletCamera");
    auto* own = cameraObject->AddComponent<platform::Camera>();
    own->fieldOfView = 100.0f;
    own->SetEnabled(false);
    camera = cameraObject->AddComponent<game::BulletFireCamera>();
    camera->fpsCamera = playerCamera;

    Build(2, 0);
    gm->playerHit = hitSound->GetComponent<platform::AudioSource>();
    game.Step();  // HUD start-up, then the level's set-up
    hud->HowToPlayOff();  // the player closes the objective panel: the in-game controls show
    gun->Active = true;   // and the level's intro hands the rifle over
    game.Step();
  }

  Target MakeTarget(const std::string& name, const Vec3& at, float health) {
    Target t;
    t.root = Make(name, levelRoot);
    t.root->SetTag("Animals");
    t.root->transform().SetPosition(at);
    t.mover = t.root->AddComponent<game::carmove>();
    t.mover->health = health;
    t.body = Zone(t.root, "Body", {0.0f, 0.0f, 0.0f}, 0.5f);
    t.head = Zone(t.root, "Head", {0.0f, 1.0f, 0.0f}, 0.25f);
    return t;
  }

  SceneObject* Zone(SceneObject* root, const std::string& name, const Vec3& local, float radius) {
    SceneObject* z = Make(name, root);
    z->SetTag("Animal");
    z->transform().SetLocalPosition(local);
    auto* sphere = z->AddComponent<platform::SphereCollider>();
    sphere->radius = radius;
    sphere->isTrigger = true;
    z->AddComponent<game::EnemyDeath>()->scoreadd = true;
    z->AddComponent<game::Hit_Normal>()->ParticleHit = platform::Prefab{"test_impact"};
    return z;
  }

  // A bullet as the rifle spawns it: at `from`, facing `at`.
  game::AS_Bullet* Fire(const Vec3& from, const Vec3& at) {
    SceneObject* b = game.engine().content().Instantiate(platform::Prefab{"test_bullet"}, from,
                                                         platform::Quat::LookRotation(at - from));
    return b ? b->GetComponent<game::AS_Bullet>() : nullptr;
  }
  game::AS_Bullet* FireAt(const SceneObject* zone) { return Fire(kMuzzle, zone->transform().position()); }

  [[nodiscard]] platform::Clock& clock() { return game.engine().clock(); }
  [[nodiscard]] platform::Camera* ownCamera() const { return cameraObject->GetComponent<platform::Camera>(); }
  [[nodiscard]] platform::Camera* viewCamera() const { return playerCamera->GetComponent<platform::Camera>(); }
  [[nodiscard]] game::Gun* rifle() const { return gun; }

  // Steps 60 Hz frames until `done` says so or `maxFrames` have run; true when it said so.
  template <class Fn>
  bool StepUntil(Fn&& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      game.Step();
    }
    return done();
  }

  static constexpr Vec3 kMuzzle{0.0f, 0.0f, 0.0f};
  SceneObject* levelRoot = nullptr;
  std::vector<Target> targets;
  SceneObject* playerCamera = nullptr;
  SceneObject* rotateRig = nullptr;
  SceneObject* cameraObject = nullptr;
  game::BulletFireCamera* camera = nullptr;
};

}  // namespace bulletcam_test
