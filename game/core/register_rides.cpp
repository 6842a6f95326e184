// Registration of the ride levels' components (called from RegisterCoreComponents).
#include "game/core/cutscene_handler.h"
#include "game/core/prop_movers.h"
#include "game/core/register_core.h"
#include "game/core/ride_controls.h"
#include "game/core/vehicle_movement.h"
#include "platform/scene/reflect.h"

namespace game {

// Can also be called by itself, since it needs nothing that RegisterCoreComponents sets up
// beforehand.
void RegisterRideComponents() {
  platform::TypeRegistry& r = platform::TypeRegistry::Global();
  // The strings are separate from the C++ names: renaming a class leaves its registered name as it
  // was, and changing a string breaks lookups by the old one.
  r.Register<VehicleMovement>("VehicleMovement");
  r.Register<CutsceneHandler>("CutsceneHandler");
  r.Register<CutSceneManager>("CutSceneManager");
  r.Register<HelicopterBlades>("HelicopterBlades");
  r.Register<HelicopterMove>("HelicopterMove");
  r.Register<MoveMe>("MoveMe");
  r.Register<Movement>("Movement");
  r.Register<carenter>("carenter");
  r.Register<SnowMobileController>("SnowMobileController");
}

}  // namespace game
