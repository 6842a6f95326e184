#pragma once
// PlayerLink: what the targets need of the player: the player object (the level controller's `player`,
// else the object tagged "Player") and its look controller's health and enabled flag. The look
// controller's header is included in player_link.cpp only.
// Never: moves the player.
namespace platform {
class Behaviour;
class SceneObject;
}  // namespace platform

namespace game {

class PlayerLink {
 public:
  [[nodiscard]] static platform::SceneObject* Player();
  // The look controller (FPSController) on the player, else the first in the scene; null when none.
  [[nodiscard]] static platform::Behaviour* LookController();
  // The look controller's health; false when there is no look controller.
  [[nodiscard]] static bool Health(float& health);
  static void SetHealth(float health);
};

}  // namespace game
