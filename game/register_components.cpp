/*
 * Runs one registration function per subsystem in a fixed order, with the engine's classes ahead
 * of the game's. It keeps no state and no guard of its own, so a repeated call runs each function
 * again and relies on them to accept that.
 */
#include "game/register_components.h"

#include "game/core/demo/register_demo.h"
#include "game/core/register_core.h"
#include "game/hud/register_hud.h"
#include "game/menu/register_menu.h"
#include "game/weapon/register_weapon.h"
#include "game/targets/register_targets.h"
#include "game/bulletcam/register_bulletcam.h"
#include "game/services/register_game_services.h"
#include "game/uifx/register_uifx.h"
#include "game/menu/register_menu_weapons.h"
#include "platform/engine/register_engine_components.h"

namespace game {

void RegisterGameComponents() {
  platform::RegisterEngineComponents();
  // Game subsystems add their classes here as they land.
  RegisterDemoComponents();
  RegisterGameServicesComponents();
  RegisterCoreComponents();
  RegisterHudComponents();
  RegisterWeaponComponents();
  RegisterTargetsComponents();
  RegisterBulletcamComponents();
  RegisterUifxComponents();
  RegisterMenuComponents();
  RegisterMenuWeaponComponents();
}

}  // namespace game
