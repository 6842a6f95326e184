#pragma once
// Constants: the scene names and store links the whole run needs, set in the splash scene and kept alive
// across scene changes as a persistent singleton (a copy placed in a later scene removes itself).
//   scene_Splash, scene_Menu   the splash and main-menu scenes
//   scene_Jungle               the scene the menu loads for helicopter and boat levels
//   scene_Desert               the scene the menu loads for jeep levels
//   rateus, moregames          store links opened by the menu's buttons
// Relies on: SceneSingletonPersistent. Never: changes its values at run time.
#include <string>

#include "game/services/scene_singleton.h"

namespace game {

class Constants final : public SceneSingletonPersistent<Constants> {
 public:
  std::string scene_Splash;
  std::string scene_Menu;
  std::string scene_Jungle;
  std::string scene_Desert;
  std::string rateus;
  std::string moregames;

  static void Describe(platform::TypeBuilder<Constants>& t);
};

}  // namespace game
