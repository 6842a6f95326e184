#include "game/targets/mission_end.h"

#include "game/core/game_manager.h"
#include "game/hud/ui_controller.h"
#include "game/targets/object_collision.h"
#include "platform/ui/graphic.h"

namespace game::mission {
namespace {

platform::Routine AlertRoutine(std::string text) {
  co_await platform::WaitForSeconds{kAlertDelay};
  UIController* hud = UIController::instance.Get();
  if (!hud) co_return;
  if (platform::SceneObject* line = hud->EnemyAlertedText.Get())
    if (auto* t = line->GetComponentInChildren<platform::Text>(true)) t->text = text;
  hud->EnemyAlertedShow();
}

// The level controller whose result the mission objects have already started (a later scene's
// controller is a different object, so the next level starts afresh).
platform::Ref<GameManager> endedFor;

}  // namespace

void FailLevel(float delay) {
  GameManager* gm = GameManager::instance.Get();
  if (!gm || endedFor.Get() == gm) return;
  endedFor = gm;
  ObjectCollision::failedtrue = true;
  gm->StartRoutine(gm->LevelFailed(delay));
}

void CompleteLevel(float delay) {
  GameManager* gm = GameManager::instance.Get();
  if (!gm || ObjectCollision::failedtrue || endedFor.Get() == gm) return;
  endedFor = gm;
  gm->StartRoutine(gm->LevelComplete(delay));
}

void ShowAlertLater(const std::string& text) {
  if (UIController* hud = UIController::instance.Get()) hud->StartRoutine(AlertRoutine(text));
}

void SetActive(platform::SceneObject* o, bool active) {
  if (o) o->SetActive(active);
}

}  // namespace game::mission
