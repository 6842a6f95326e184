#pragma once
// Registers the rifle selection's component classes (weaponselection, GunChangerMainMenu, ScrollerScript).
namespace game {
void RegisterMenuWeaponComponents();
}  // namespace game
