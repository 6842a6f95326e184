/*
 * Enters the core component classes in the global type registry under fixed names, then has
 * RegisterRideComponents add the ride classes.
 */
#include "game/core/register_core.h"

#include "game/core/completecall.h"
#include "game/core/constants.h"
#include "game/core/game_manager.h"
#include "game/core/level_brief.h"
#include "game/core/level_object.h"
#include "game/weapon/fps_controller.h"
#include "game/weapon/fps_input_controller.h"
#include "game/targets/animal_move.h"
#include "game/targets/animation_event_caller.h"
#include "game/targets/carmove.h"
#include "platform/anim/animator.h"
#include "game/weapon/gun.h"
#include "game/weapon/gun_handdle.h"
#include "platform/scene/reflect.h"

namespace game {

void RegisterCoreComponents() {
  // RegisterRideComponents fetches this same global registry, so nothing has to be passed to it.
  platform::TypeRegistry& r = platform::TypeRegistry::Global();
  r.Register<Constants>("Constants");
  r.Register<GameManager>("GameManager");
  r.Register<LevelObject>("LevelObject");
  r.Register<completecall>("completecall");
  r.Register<LevelBrief>("LevelBrief");
  // Keeps this function the single call that covers both groups.
  RegisterRideComponents();
}

}  // namespace game
