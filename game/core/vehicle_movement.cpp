/*
 * Steers a vehicle along a looped list of waypoints. Update turns, checks the distance and moves,
 * in that order, toward the object in movePosition. The distance check does not switch waypoints
 * itself: it schedules ChangeWaypoint by name, which later replaces movePosition.
 */
#include "game/core/vehicle_movement.h"

#include <cmath>

#include "platform/core/mathf.h"
#include "platform/engine/engine.h"
#include "platform/scene/reflect.h"

namespace game {
namespace {

// `from` turned toward `to` by at most `maxRadians` (both non-zero), keeping from's length.
platform::Vec3 RotateTowards(const platform::Vec3& from, const platform::Vec3& to, float maxRadians) {
  // The result is built from these unit vectors, so it has length 1.
  const platform::Vec3 a = from.Normalized();
  const platform::Vec3 b = to.Normalized();
  // Rounding can push the dot product just past 1, where acos would give NaN.
  const float cosAngle = platform::Clamp(platform::Vec3::Dot(a, b), -1.0f, 1.0f);
  const float angle = std::acos(cosAngle);
  // At 1.5 rad/s and a 0.02 s frame the limit is 0.03 rad, so a 90 degree turn (1.571 rad) takes
  // about 53 such frames.
  if (angle <= maxRadians || angle < 1e-6f) return b;
  platform::Vec3 axis = platform::Vec3::Cross(a, b);
  // Opposite vectors have a zero cross product, which gives no axis to turn about.
  if (axis.SqrLength() < 1e-12f) axis = platform::Vec3::Up();  // opposite: turn about the vertical
  return platform::Quat::AngleAxis(maxRadians * platform::kRad2Deg, axis.Normalized()) * a;
}

}  // namespace

void VehicleMovement::OnEnable() {
  currentWaypoint = 0;
  // A change still pending from before would otherwise move the vehicle off the first waypoint
  // early.
  CancelInvoke("ChangeWaypoint");
  if (Waypoints.size() > 1) movePosition = Waypoints.front();
}

void VehicleMovement::Update() {
  platform::SceneObject* target = movePosition.Get();
  if (!target) return;
  const float dt = engine()->clock().deltaTime();
  platform::Transform& self = transform();
  const platform::Vec3 goal = target->transform().position();
  const platform::Vec3 to = goal - self.position();

  // 1. Turn toward the waypoint, then stand level along that heading.
  if (to.SqrLength() > 1e-10f) {
    platform::Vec3 heading = RotateTowards(self.forward(), to, rotationSpeed * dt);
    heading.y = 0.0f;
    // A heading that is straight up or down has no level part, so the old rotation stays.
    if (heading.SqrLength() > 1e-10f) self.SetRotation(platform::Quat::LookRotation(heading.Normalized()));
  }
  // 2. Close to it: the next one, after the wait.
  SetPlayerPath(to.Length());
  // 3. Forward.
  self.SetPosition(platform::Vec3::MoveTowards(self.position(), goal, dt * currentSpeed));
}

void VehicleMovement::SetPlayerPath(float remainDistance) {
  // Update calls this every frame while the vehicle is near; without the IsInvoking test each
  // frame would queue another change and waypoints would be skipped.
  if (remainDistance < kReachDistance && !IsInvoking("ChangeWaypoint")) Invoke("ChangeWaypoint", waitBetweenWaypoint);
}

void VehicleMovement::ChangeWaypoint() {
  if (Waypoints.empty()) return;
  // With three waypoints the index runs 0, 1, 2, 0.
  currentWaypoint = (currentWaypoint + 1) % static_cast<int32_t>(Waypoints.size());
  movePosition = Waypoints[static_cast<size_t>(currentWaypoint)];
}

void VehicleMovement::Describe(platform::TypeBuilder<VehicleMovement>& t) {
  t.Field("Waypoints", &VehicleMovement::Waypoints)
      .Field("currentWaypoint", &VehicleMovement::currentWaypoint)
      .Field("currentSpeed", &VehicleMovement::currentSpeed)
      .Field("rotationSpeed", &VehicleMovement::rotationSpeed)
      .Field("waitBetweenWaypoint", &VehicleMovement::waitBetweenWaypoint)
      .Field("movePosition", &VehicleMovement::movePosition);
  // Makes the method reachable under the name that SetPlayerPath passes to Invoke.
  t.Call("ChangeWaypoint", &VehicleMovement::ChangeWaypoint);
}

}  // namespace game
