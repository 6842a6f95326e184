/*
 * Enters four HUD component classes in the global type registry, each under a string equal to its
 * class name, when RegisterHudComponents is called.
 */
#include "game/hud/register_hud.h"

#include "game/hud/audio_turn_off_game_pause.h"
#include "game/hud/enemy_radar.h"
#include "game/hud/mini_map.h"
#include "game/hud/ui_controller.h"
#include "platform/scene/reflect.h"

namespace game {

void RegisterHudComponents() {
  platform::TypeRegistry& r = platform::TypeRegistry::Global();
  r.Register<UIController>("UIController");
  r.Register<AudioTurnOffGamePause>("AudioTurnOffGamePause");
  r.Register<EnemyRadar>("EnemyRadar");
  r.Register<MiniMap>("MiniMap");
}

}  // namespace game
