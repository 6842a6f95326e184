/*
 * Sends one fixed analytics event when a scene binding calls its single operation by name.
 */
#include "game/services/sorrel_custom_callings.h"

#include "game/services/debug_manager.h"
#include "platform/scene/reflect.h"
#include "platform/services/platform_services.h"

namespace game {

void SorrelCustomCallings::Describe(platform::TypeBuilder<SorrelCustomCallings>& t) {
  t.Call("LevelStartCall", &SorrelCustomCallings::LevelStartCall);
}

void SorrelCustomCallings::LevelStartCall() {
  // Checked before Current() is used; without services the event is logged as dropped and not
  // queued for later.
  if (!platform::PlatformServices::HasCurrent()) {
    DebugManager::CustomLog("SorrelCustomCallings: no analytics service; LevelProgression dropped", this);
    return;
  }
  platform::PlatformServices::Current().analytics().LogEvent("LevelProgression", "Started", "Level1");
}

}  // namespace game
