#include "game/core/cutscene_handler.h"

#include "game/core/game_manager.h"
#include "game/hud/ui_controller.h"
#include "game/services/debug_manager.h"
#include "game/targets/carmove.h"
#include "platform/anim/timeline_player.h"
#include "platform/scene/reflect.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/panel_animation.h"

namespace game {
namespace {
using platform::SceneObject;

// Shows or hides the whole HUD: the object that holds it, the parent of the HUD controller's object.
// A HUD whose controller sits on the HUD's own root canvas is hidden by switching that canvas off
// instead: switching the controller's own object off would stop the controller and its panels half way
// (the start-up fade would stay black over the screen when the HUD came back).
void ShowHud(bool shown) {
  UIController* hud = UIController::instance.Get();
  if (!hud) return;
  if (platform::Transform* parent = hud->transform().parent()) {
    parent->gameObject().SetActive(shown);
    return;
  }
  if (auto* canvas = hud->GetComponent<platform::Canvas>()) canvas->SetEnabled(shown);
}
}  // namespace

// ---------------------------------------------------------------------------------------------------
// CutsceneHandler

void CutsceneHandler::Start() {
  if (!cutscene) cutscene = GetComponent<platform::TimelinePlayer>();
  platform::TimelinePlayer* player = cutscene.Get();
  if (!player) {
    DebugManager::CustomLog("CutsceneHandler: no cutscene player; the ride starts at once", this);
    BeginRide();
    return;
  }
  listener_ = player->AddStoppedListener([this](platform::TimelinePlayer& p) { CutsceneCompleted(p); });
  ShowHud(false);
  // A cutscene that has already stopped (played out before this start) still starts the ride.
  if (!player->isPlaying() && !player->isPaused() && player->stopCount() > 0) CutsceneCompleted(*player);
}

void CutsceneHandler::OnDestroy() {
  if (platform::TimelinePlayer* player = cutscene.Get(); player && listener_) player->RemoveStoppedListener(listener_);
  listener_ = 0;
}

void CutsceneHandler::StopCutscene() {
  if (platform::TimelinePlayer* player = cutscene.Get(); player && (player->isPlaying() || player->isPaused())) {
    player->SkipToEnd();  // reports that it stopped: CutsceneCompleted
    return;
  }
  BeginRide();
}

void CutsceneHandler::CutsceneCompleted(platform::TimelinePlayer& /*play*/) { BeginRide(); }

void CutsceneHandler::BeginRide() {
  if (completed_) return;  // the ride starts once
  completed_ = true;
  ShowHud(true);
  GameManager* gm = GameManager::instance.Get();
  if (gm)
    if (SceneObject* level = gm->currentLevel.levelToOpen.Get()) {
      level->SetActive(true);
      // The ride's animals appear only now: the level controller's list of them (which decides, for
      // one, whether a shot is the level's last) takes them in.
      gm->enemies.clear();
      for (carmove* c : manager().FindObjectsOfType<carmove>()) gm->enemies.emplace_back(c);
    }
  gameObject().SetActive(false);
  if (!gm) return;
  SceneObject* vehicle = nullptr;
  switch (gm->levelModes) {
    case GameManager::LevelType::JeepMode: vehicle = gm->jeep.Get(); break;
    case GameManager::LevelType::BoatMode: vehicle = gm->boat.Get(); break;
    case GameManager::LevelType::HelicopterMode: vehicle = gm->helicopter.Get(); break;
    default: break;
  }
  if (vehicle) vehicle->SetActive(true);
  gm->ForceCameraRotation();
}

void CutsceneHandler::Describe(platform::TypeBuilder<CutsceneHandler>& t) {
  t.Field("cutscene", &CutsceneHandler::cutscene);
  t.Call("StopCutscene", &CutsceneHandler::StopCutscene);
}

// ---------------------------------------------------------------------------------------------------
// CutSceneManager

void CutSceneManager::Start() { cycle_ = StartRoutine(Cycle()); }

platform::Routine CutSceneManager::Cycle() {
  while (true) {
    if (SceneObject* f = FadePanel.Get())
      if (auto* fade = f->GetComponent<platform::PanelAnimation>()) fadePanelAnimationDelay = fade->AnimationLength();
    co_await platform::WaitForSeconds{static_cast<float>(delay)};
    NextCamera();
    co_await platform::WaitForSeconds{fadePanelAnimationDelay};
  }
}

void CutSceneManager::NextCamera() {
  const int32_t n = static_cast<int32_t>(Cameras.size());
  if (n == 0) return;
  if (currentnum > 0 && currentnum <= n)
    if (SceneObject* c = Cameras[static_cast<size_t>(currentnum - 1)].Get()) c->SetActive(false);
  const int32_t next = currentnum >= n ? 0 : currentnum;
  if (SceneObject* c = Cameras[static_cast<size_t>(next)].Get()) c->SetActive(true);
  currentnum = next + 1;
}

void CutSceneManager::Skip() {
  gameObject().SetActive(false);
  StopRoutine(cycle_);
  platform::InvokeBoundCalls(ThingsActive, {}, name());
  for (const auto& c : Cameras)
    if (SceneObject* cam = c.Get()) cam->SetActive(false);
}

void CutSceneManager::Describe(platform::TypeBuilder<CutSceneManager>& t) {
  t.Field("currentnum", &CutSceneManager::currentnum)
      .Field("Cameras", &CutSceneManager::Cameras)
      .Field("FadePanel", &CutSceneManager::FadePanel)
      .Field("fadePanelAnimationDelay", &CutSceneManager::fadePanelAnimationDelay)
      .Field("delay", &CutSceneManager::delay)
      .Field("ThingsActive", &CutSceneManager::ThingsActive);
  t.Call("Skip", &CutSceneManager::Skip);
}

}  // namespace game
