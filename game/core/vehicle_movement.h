#pragma once
// VehicleMovement: drives a ride vehicle (helicopter, boat, jeep) round its route for as long as the
// level lasts. The level controller hands it the route before the vehicle is switched on; each time it
// is switched on it starts again from the first waypoint. Each frame (scaled time) it turns its heading
// toward the waypoint by at most `rotationSpeed` radians per second, keeps level (no pitch or roll, even
// on a climbing route: the heading's vertical part is dropped), and moves toward the waypoint by at most
// `currentSpeed` units per second. Within 0.4 units of the waypoint it takes the next one (wrapping to the
// first) `waitBetweenWaypoint` seconds later; one change is pending at a time, so a vehicle waiting at a
// waypoint goes on to the next one, not past it.
// A route needs at least two waypoints; with fewer the vehicle stands.
// Relies on: the engine's clock and calls by name ("ChangeWaypoint"). Never: moves the player itself (the
// player rides as the vehicle's child).
#include <cstdint>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace game {

class VehicleMovement final : public platform::Behaviour {
 public:
  static constexpr float kReachDistance = 0.4f;  // world units

  std::vector<platform::Ref<platform::SceneObject>> Waypoints;  // the route, driven in a loop
  int32_t currentWaypoint = 0;
  float currentSpeed = 10.0f;        // world units per second of scaled time
  float rotationSpeed = 1.5f;        // radians per second of scaled time
  float waitBetweenWaypoint = 0.0f;  // seconds of scaled time
  platform::Ref<platform::SceneObject> movePosition;  // the waypoint being approached

  void OnEnable() override;
  void Update() override;

  void SetPlayerPath(float remainDistance);
  void ChangeWaypoint();

  static void Describe(platform::TypeBuilder<VehicleMovement>& t);
};

}  // namespace game
