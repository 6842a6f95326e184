// The rifle selection's classes.
#include "game/menu/gun_changer_main_menu.h"
#include "game/menu/register_menu_weapons.h"
#include "game/menu/scroller_script.h"
#include "game/menu/weapon_selection.h"
#include "platform/scene/reflect.h"

namespace game {

void RegisterMenuWeaponComponents() {
  platform::TypeRegistry& r = platform::TypeRegistry::Global();
  // The string is independent of the C++ name: renaming the class keeps the old registered name
  // until the string is edited as well.
  r.Register<weaponselection>("weaponselection");
  r.Register<GunChangerMainMenu>("GunChangerMainMenu");
  r.Register<ScrollerScript>("ScrollerScript");
}

}  // namespace game
