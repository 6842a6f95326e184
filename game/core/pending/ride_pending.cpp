/*
 * Registers the vehicle's route for reflection under the name Waypoints.
 */
#include "game/core/pending/ride_pending.h"

#include "platform/scene/reflect.h"

namespace game {

void VehicleMovement::Describe(platform::TypeBuilder<VehicleMovement>& t) { t.Field("Waypoints", &VehicleMovement::Waypoints); }

}  // namespace game
