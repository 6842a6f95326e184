/*
 * Sets up a level's button for one slot of the grid, hands presses to the menu controller and
 * names its members for the scene data. SetupLevelIcon must run first: it sets `unlocked`, which
 * SelectLevel checks, and starts PopIn. The selection frame is only switched off here.
 */
#include "game/menu/level_button.h"

#include <string>

#include "game/menu/main_menu_controller.h"
#include "platform/scene/reflect.h"
#include "platform/scene/transform.h"
#include "platform/tween/tweens.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace game {

void LevelButton::SetupLevelIcon(bool locked, int lvl) {
  unlocked = !locked;
  platform::SetActive(lockImg, locked);
  if (platform::SceneObject* t = text.Get()) {
    platform::Text* caption = t->GetComponent<platform::Text>();
    if (!caption) caption = t->GetComponentInChildren<platform::Text>();
    // Levels count from 0 but captions from 1: lvl 0 reads "LEVEL 1".
    if (caption) caption->text = "LEVEL " + std::to_string(lvl + 1);
  }
  // A locked level refuses presses where the finger lands, so it shows as such (dimmed) too.
  if (platform::Button* b = gameObject().GetComponent<platform::Button>()) b->interactable = !locked;
  levelIndex = lvl;
  transform().SetLocalScale({0.0f, 0.0f, 0.0f});
  // An inactive button starts no routine and keeps scale zero, so set it up while it is shown.
  if (gameObject().activeInHierarchy()) StartRoutine(PopIn());
}

platform::Routine LevelButton::PopIn() {
  co_await platform::WaitForSecondsRealtime(kPopDelaySeconds);
  // The unscaled clock matches the real-time wait above, so a time scale of 0 cannot stop the
  // growth.
  platform::Tweens::Scale(transform(), 1.0f, kPopSeconds).SetUpdate(platform::UpdateClock::Unscaled);
}

void LevelButton::SelectLevel() {
  if (!unlocked) return;
  if (MainMenuController* menu = MainMenuController::instance.Get()) menu->ChangeLevel(this);
}

void LevelButton::DeSelectLevel() { platform::SetActive(selectionImg, false); }

void LevelButton::Describe(platform::TypeBuilder<LevelButton>& t) {
  t.Field("lockImg", &LevelButton::lockImg)
      .Field("selectionImg", &LevelButton::selectionImg)
      .Field("text", &LevelButton::text)
      .Field("levelIndex", &LevelButton::levelIndex)
      .Field("unlocked", &LevelButton::unlocked);
  t.Call("SelectLevel", &LevelButton::SelectLevel).Call("DeSelectLevel", &LevelButton::DeSelectLevel);
}

}  // namespace game
