/*
 * Looks up the player and its look controller afresh on each call and keeps nothing between calls,
 * so a replaced player is picked up at once. Health and SetHealth share Look, which starts from
 * Player.
 */
#include "game/targets/player_link.h"

#include "game/core/game_manager.h"
#include "game/weapon/fps_controller.h"
#include "platform/engine/engine.h"

namespace game {
namespace {
FPSController* Look() {
  if (platform::SceneObject* p = PlayerLink::Player())
    if (auto* look = p->GetComponent<FPSController>()) return look;
  return platform::Engine::Current().scenes().FindObjectOfType<FPSController>();
}
}  // namespace

platform::SceneObject* PlayerLink::Player() {
  if (GameManager* g = GameManager::instance.Get())
    if (platform::SceneObject* p = g->player.Get()) return p;
  return platform::Engine::Current().scenes().FindWithTag("Player");
}

platform::Behaviour* PlayerLink::LookController() { return Look(); }

bool PlayerLink::Health(float& health) {
  FPSController* look = Look();
  // On false, health is left as the caller passed it in.
  if (!look) return false;
  health = look->health;
  return true;
}

void PlayerLink::SetHealth(float health) {
  if (FPSController* look = Look()) look->health = health;
}

}  // namespace game
