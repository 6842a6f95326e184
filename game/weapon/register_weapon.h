#pragma once
// Registers the rifle and aiming components (game/weapon) with the type registry.
namespace game {

void RegisterWeaponComponents();

}  // namespace game
