/*
 * Puts the main menu's component classes into the global type registry, each under a string
 * spelled like its class, so renaming a C++ class alone leaves its registered name unchanged.
 */
#include "game/menu/register_menu.h"

#include "game/menu/level_button.h"
#include "game/menu/main_menu_controller.h"
#include "game/menu/menu_widgets.h"
#include "platform/scene/reflect.h"

namespace game {

void RegisterMenuComponents() {
  platform::TypeRegistry& r = platform::TypeRegistry::Global();
  r.Register<LevelButton>("LevelButton");
  r.Register<MainMenuController>("MainMenuController");
  r.Register<matchcoins>("matchcoins");
  r.Register<levelsBox>("levelsBox");
  r.Register<SetLevelImage>("SetLevelImage");
}

}  // namespace game
