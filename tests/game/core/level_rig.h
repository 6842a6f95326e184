#pragma once
// A gameplay scene built in code for the level controller's tests: the HUD controller with the objects the
// set-up touches, the player rig with its rifle, look controller and body, one environment with its level
// lists, the analytics facade (ready before the level starts), and a level controller whose map record the
// test fills in. Build() creates the level controller; the next Step runs the HUD's start-up and then the
// set-up.
#include <memory>
#include <string>
#include <vector>

#include "game/core/game_manager.h"
#include "game/core/level_object.h"
#include "game/weapon/fps_controller.h"
#include "game/weapon/fps_input_controller.h"
#include "game/core/vehicle_movement.h"
#include "game/targets/animal_move.h"
#include "game/targets/animation_event_caller.h"
#include "game/targets/carmove.h"
#include "platform/anim/animator.h"
#include "game/weapon/gun.h"
#include "game/weapon/gun_handdle.h"
#include "game/core/pref_keys.h"
#include "game/core/pref_manager.h"
#include "game/hud/audio_turn_off_game_pause.h"
#include "game/hud/ui_controller.h"
#include "game/services/fb_analytics.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "tests/game/core/gameplay_host.h"

namespace gameplay_test {

using game::GameManager;
using LT = GameManager::LevelType;
using platform::SceneObject;

class LevelRig {
 public:
  explicit LevelRig(platform::EngineConfig config = {}) : game(config) {
    // The analytics facade lives in the persistent scene, as after boot; it is ready before the level.
    SceneObject* a = game.scenes().CreateObject("FbAnalytics");
    analytics = a->AddComponent<game::FbAnalytics>();
    EXPECT_TRUE(game.StepUntilAnalyticsAnswered());
    EXPECT_TRUE(analytics->ready());

    map.mapName = "TestMap";
    map.sceneToLoad = "Test";
    map.enviromentToLoad = 0;
    map.modes.resize(3);
    for (auto& m : map.modes) m.levelDescriptions.resize(3);

    // HUD first: it starts before the level controller.
    hudObject = Make("HUD");
    hud = hudObject->AddComponent<game::UIController>();
    soundSwitch = hudObject->AddComponent<game::AudioTurnOffGamePause>();
    hudObject->AddComponent<platform::AudioSource>()->SetPlayOnAwake(false);
    hud->InGameUI = Make("InGameUI", hudObject, false);
    hud->objectiveObject = Make("objectiveObject", hudObject, false);
    hud->zoomObjective = Make("zoomObjective", hudObject, false);
    hud->aimText = Make("aimText", hudObject, false);
    hud->joystick = Make("joystick", hudObject, false);
    hud->timerBg = Make("timerBg", hudObject, false);
    hud->miniMap = Make("miniMap", hudObject, false);
    hud->PauseUI = Make("PauseUI", hudObject, false);
    hud->ScopeTexture = Make("ScopeTexture", hudObject, false);
    hud->BriefPanel = Make("BriefPanel", hudObject, false);
    hud->loadingPanel = Make("loadingPanel", hudObject, false);
    hud->loadingPanel2 = Make("loadingPanel2", hudObject, false);
    hud->Canvas = Make("ResultCanvas", hudObject, false);
    hud->LevelFailedP = Make("LevelFailedP", hudObject, false);
    hud->showCamUI = Make("showCamUI", hudObject, true);
    SceneObject* timerText = Make("gameplayTimerText", hudObject);
    timerBox = timerText->AddComponent<platform::Text>();
    timerBox->text = "untouched";
    hud->gameplayTimerText = timerBox;
    SceneObject* healthBar = Make("healthBar", hudObject, false);
    healthSlider = Make("playerHealth", healthBar)->AddComponent<platform::Slider>();
    hud->playerHealth = healthSlider;
    scopeSlider = Make("ScopeZoomSlider", hudObject, false)->AddComponent<platform::Slider>();
    hud->ScopeZoomSlider = scopeSlider;
    levelText = Make("currentLevelText", hudObject)->AddComponent<platform::Text>();
    hud->currentLevelText = levelText;
    scopeText = Make("scopeText", hudObject)->AddComponent<platform::Text>();
    hud->scopeText = scopeText;
    sensitivitySlider = Make("mouseSenstivitylider", hudObject)->AddComponent<platform::Slider>();
    sensitivitySlider->SetMinMax(0.2f, 3.0f);
    hud->mouseSenstivitylider = sensitivitySlider;
    hud->buttonTapSound = "button";
    hud->scopeToggleSound = "tick";
    soundSwitch->turnAudioOnOrOff.push_back(hudObject);

    // The player rig.
    player = Make("player");
    body = player->AddComponent<platform::Rigidbody>();
    look = player->AddComponent<game::FPSController>();
    input = player->AddComponent<game::FPSInputController>();
    SceneObject* rifle = Make("rifle", player);
    gun = rifle->AddComponent<game::Gun>();
    gun->Active = false;  // locked until the level's set-up says otherwise
    holder = player->AddComponent<game::GunHanddle>();
    holder->CurrentGun = gun;
    input->gunHanddle = holder;

    env = Make("env", nullptr, false);
    levels = Make("levels")->AddComponent<game::LevelObject>();
    // Every list holds a level, as content must; each test puts its own level in the list it plays.
    levels->zideSeriesLevels = levels->jungleSafariLevels = levels->freeRoamLevels = {Level(LT::JungleMode)};
    killText = Make("enemydefeat", hudObject)->AddComponent<platform::Text>();
    killText->text = "untouched";
    highlight = Make("highlightarrow", hudObject, false);
    SceneObject* die = Make("sfx_die");
    dieSound = die->AddComponent<platform::AudioSource>();
    dieSound->SetPlayOnAwake(false);
    dieSound->SetClip(platform::AudioClipRef("heartbeat"));
  }

  SceneObject* Make(const std::string& name, SceneObject* parent = nullptr, bool active = true) {
    SceneObject* o = game.scenes().CreateObject(name);
    if (parent) o->transform().SetParent(&parent->transform(), false);
    if (!active) o->SetActive(false);
    return o;
  }

  // A level root (inactive) with `animals` children tagged "Animals", and a vantage point.
  GameManager::LevelManager Level(LT type, int animals = 2) {
    GameManager::LevelManager l;
    l.type = type;
    SceneObject* root = Make("level" + std::to_string(levelCount_++), nullptr, false);
    for (int i = 0; i < animals; ++i) Make("animal" + std::to_string(i), root)->SetTag("Animals");
    l.levelToOpen = root;
    SceneObject* vp = Make("vantage" + std::to_string(levelCount_));
    vp->transform().SetPosition({3.0f, 4.0f, 5.0f});
    vp->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    l.playerPos = vp;
    return l;
  }

  // Stores the selection and creates the level controller (the next Step sets the level up).
  GameManager* Build(int mode, int level, int mapIndex = 0) {
    game::PrefManager::SaveInt(game::pref_keys::kCurrentMap, mapIndex);
    game::PrefManager::SaveInt(game::pref_keys::kCurrentMode, mode);
    game::PrefManager::SaveInt(game::pref_keys::kCurrentLevel, level);
    SceneObject* o = Make("GameManager");
    gm = o->AddComponent<GameManager>();
    gm->maps = {&map};
    gm->player = player;
    gm->Envs = {env};
    gm->levelObjects = {levels};
    gm->enemydefeat = killText;
    gm->highlightarrow = highlight;
    gm->playerDie = dieSound;
    return gm;
  }

  [[nodiscard]] int EventsNamed(const std::string& name) {
    int n = 0;
    for (const auto& e : game.services().analytics().events()) n += e.name == name ? 1 : 0;
    return n;
  }
  [[nodiscard]] bool Played(const std::string& clip) {
    for (const auto& p : game.engine().audio().plays())
      if (p.clip == clip) return true;
    return false;
  }

  GameplayHost game;
  game::FbAnalytics* analytics = nullptr;
  game::MapScripableObject map;
  SceneObject* hudObject = nullptr;
  game::UIController* hud = nullptr;
  game::AudioTurnOffGamePause* soundSwitch = nullptr;
  platform::Text* timerBox = nullptr;
  platform::Text* scopeText = nullptr;
  platform::Text* levelText = nullptr;
  platform::Text* killText = nullptr;
  platform::Slider* healthSlider = nullptr;
  platform::Slider* scopeSlider = nullptr;
  platform::Slider* sensitivitySlider = nullptr;
  SceneObject* player = nullptr;
  platform::Rigidbody* body = nullptr;
  game::FPSController* look = nullptr;
  game::FPSInputController* input = nullptr;
  game::GunHanddle* holder = nullptr;
  game::Gun* gun = nullptr;
  SceneObject* env = nullptr;
  SceneObject* highlight = nullptr;
  platform::AudioSource* dieSound = nullptr;
  game::LevelObject* levels = nullptr;
  GameManager* gm = nullptr;

 private:
  int levelCount_ = 0;
};

}  // namespace gameplay_test
