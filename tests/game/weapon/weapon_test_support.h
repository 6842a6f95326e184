#pragma once
// Shared fixtures of the rifle and look tests: an engine with the game's components registered and a
// content folder of small templates (a bullet and a spent case), a player rig with a view camera, a look
// controller and a rifle with its clips, and stand-ins for the HUD and level controller whose start-up is
// switched off (the tests set their fields).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/game_manager.h"
#include "game/core/register_core.h"
#include "game/hud/register_hud.h"
#include "game/hud/ui_controller.h"
#include "game/weapon/aim_target.h"
#include "game/weapon/fps_controller.h"
#include "game/weapon/gun.h"
#include "game/weapon/register_weapon.h"
#include "game/weapon/weaponselection.h"
#include "platform/anim/legacy_animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/physics/register_physics.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/register_ui.h"
#include "tests/support/test_host.h"

namespace weapon_test {

inline void RegisterAll() {
  platform::RegisterPhysicsComponents();
  platform::RegisterUiComponents();
  game::RegisterCoreComponents();
  game::RegisterHudComponents();
  game::RegisterWeaponComponents();
}

// A target root as the animals are: a behaviour with a health bar the crosshair fades.
class TestTarget final : public platform::Behaviour, public game::AimTarget {
 public:
  platform::Ref<platform::CanvasGroup> bar;
  platform::CanvasGroup* AimHealthBar() override { return bar.Get(); }
};

inline testing_support::TempDir& ContentDir() {
  static testing_support::TempDir dir;
  static bool written = false;
  if (!written) {
    dir.WriteFile("scenes.json", R"({"scenes": []})");
    dir.WriteFile("audio/clips.json", R"({"clips": [{"name": "shot", "length": 1.2}, {"name": "bolt", "length": 0.5}]})");
    dir.WriteFile("templates/test_bullet.json", R"({"object": {"id": "bullet", "name": "Bullet"}})");
    dir.WriteFile("templates/test_shell.json",
                  R"({"object": {"id": "shell", "name": "Shell",
                      "components": [{"type": "Rigidbody", "useGravity": false}]}})");
    written = true;
  }
  return dir;
}

inline platform::EngineConfig Config() {
  platform::EngineConfig c;
  c.contentDir = ContentDir().path();
  return c;
}

// An engine with a player rig: player (look controller) > camera > rifle (clips, sound, Gun).
class RifleFixture : public ::testing::Test {
 protected:
  RifleFixture() : host((RegisterAll(), Config())) {
    // Warnings about missing designer data are expected here; keep them for the tests that read them.
    previousSink_ = platform::SetLogSink([this](platform::LogLevel level, const std::string& line) {
      if (level != platform::LogLevel::Info) logLines.push_back(line);
    });
  }
  ~RifleFixture() override {
    platform::SetLogSink(previousSink_);
    game::UIController::instance = nullptr;
    game::UIController::gamestart = false;
    game::GameManager::instance = nullptr;
    game::weaponselection::gunumber = 1;
    game::weaponselection::skinnumber = 1;
  }

  void MakeRig(bool withLook = true) {
    player = host.Create("player");
    cameraObject = host.Create("camera");
    cameraObject->transform().SetParent(&player->transform(), false);
    camera = cameraObject->AddComponent<platform::Camera>();
    camera->fieldOfView = 60.0f;
    if (withLook) {
      look = player->AddComponent<game::FPSController>();
      look->FPSCamera = camera;
    }
    rifleObject = host.Create("rifle");
    rifleObject->transform().SetParent(&cameraObject->transform(), false);
    rifleObject->transform().SetLocalPosition(kRest);
    clips = rifleObject->AddComponent<platform::LegacyAnimation>();
    clips->AddClip("IdleCopy", 2.0f, platform::WrapMode::Loop);
    clips->AddClip("Shoot", 0.3f, platform::WrapMode::Once);
    clips->AddClip("Reload", 1.0f, platform::WrapMode::Once);
    clips->AddClip("Bolt", 1.0f, platform::WrapMode::Once);
    rifleObject->AddComponent<platform::AudioSource>()->SetPlayOnAwake(false);
    gun = rifleObject->AddComponent<game::Gun>();
    gun->NormalCamera = camera;
    gun->rayCastOrigin = cameraObject;
    gun->Bullets = platform::Prefab{"test_bullet"};
  }

  // A HUD controller whose own start-up does not run; the rifle finds it through `instance`.
  void MakeHud() {
    hudObject = host.Create("hud");
    hud = hudObject->AddComponent<game::UIController>();
    hud->SetEnabled(false);
    game::UIController::instance = hud;
    fireBlock = host.Create("fireBlock");
    fireBlock->SetActive(false);
    platform::SceneObject* timer = host.Create("fireTimer");
    fireTimer = timer->AddComponent<platform::Image>();
    timer->SetActive(false);
    hud->fireBlock = fireBlock;
    hud->fireTimer = fireTimer;
    if (gun) gun->uc = hud;  // a rifle that already started
  }

  // A level controller whose set-up does not run, playing level `level`.
  game::GameManager* MakeLevel(int level) {
    auto* gm = host.Create("level")->AddComponent<game::GameManager>();
    gm->SetEnabled(false);
    game::GameManager::instance = gm;
    gm->currentLevelData = level;
    return gm;
  }

  [[nodiscard]] int LiveObjectsNamed(const std::string& n) {
    int count = 0;
    host.scenes().ForEachObject([&](platform::SceneObject& o) {
      if (o.name() == n && !o.IsBeingDestroyed()) ++count;
    });
    return count;
  }
  [[nodiscard]] platform::SceneObject* FirstObjectNamed(const std::string& n) {
    platform::SceneObject* found = nullptr;
    host.scenes().ForEachObject([&](platform::SceneObject& o) {
      if (!found && o.name() == n && !o.IsBeingDestroyed()) found = &o;
    });
    return found;
  }

  static constexpr platform::Vec3 kRest{0.2f, -0.3f, 0.5f};
  static constexpr float kFrame = 1.0f / 60.0f;

  std::vector<std::string> logLines;
  platform::LogSink previousSink_;
  testing_support::TestHost host;
  platform::SceneObject* player = nullptr;
  platform::SceneObject* cameraObject = nullptr;
  platform::Camera* camera = nullptr;
  game::FPSController* look = nullptr;
  platform::SceneObject* rifleObject = nullptr;
  platform::LegacyAnimation* clips = nullptr;
  game::Gun* gun = nullptr;
  platform::SceneObject* hudObject = nullptr;
  game::UIController* hud = nullptr;
  platform::SceneObject* fireBlock = nullptr;
  platform::Image* fireTimer = nullptr;
};

}  // namespace weapon_test
