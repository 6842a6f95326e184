/*
 * Ends the level when its object is enabled, by hiding `ui` and handing over to the level
 * controller.
 */
#include "game/core/completecall.h"

#include "game/core/game_manager.h"
#include "platform/core/log.h"
#include "platform/scene/reflect.h"

namespace game {

void completecall::OnEnable() {
  // Hiding comes before the controller check, so `ui` disappears even if the level cannot be
  // ended.
  if (platform::SceneObject* o = ui.Get()) o->SetActive(false);
  GameManager* gm = GameManager::instance.Get();
  if (!gm) {
    platform::LogError("completecall on %s: no level controller to end the level", name().c_str());
    return;
  }
  gm->StartRoutine("LevelComplete", static_cast<float>(timer));
}

void completecall::Describe(platform::TypeBuilder<completecall>& t) {
  t.Field("ui", &completecall::ui).Field("timer", &completecall::timer);
}

}  // namespace game
