#pragma once
// What the level controller uses of a ride vehicle before the ride subsystem lands: the waypoint mover
// `VehicleMovement` and the route it is handed. Data only; the ride subsystem replaces this file with its
// full class of the same name.
// Relies on: the scene layer. Never: moves the vehicle.
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace game {

class VehicleMovement : public platform::Behaviour {
 public:
  std::vector<platform::Ref<platform::SceneObject>> Waypoints;  // the route, driven in a loop

  static void Describe(platform::TypeBuilder<VehicleMovement>& t);
};

}  // namespace game
