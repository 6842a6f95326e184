/*
 * Walks an object round a closed loop of waypoints at constant speed, turning it toward the
 * current one each frame. Start() begins the walking clip, while attack() only changes the clip
 * and leaves the movement running.
 */
#include "game/targets/animal_move.h"

#include "game/targets/anim_lookup.h"
#include "platform/anim/legacy_animation.h"
#include "platform/engine/engine.h"
#include "platform/scene/reflect.h"

namespace game {

void animalMove::Start() {
  if (platform::LegacyAnimation* clips = detail::FindClips(gameObject())) clips->CrossFade(animation_name_walking);
}

void animalMove::Update() {
  const int32_t n = static_cast<int32_t>(Waypoints.size());
  if (n == 0) return;
  // An index outside the list, for example after the list was shortened, restarts at the first
  // waypoint and keeps the subscript below in range.
  if (currentWaypoint < 0 || currentWaypoint >= n) currentWaypoint = 0;
  platform::SceneObject* waypoint = Waypoints[static_cast<size_t>(currentWaypoint)].Get();
  if (!waypoint) return;
  platform::Transform& self = transform();
  platform::Vec3 to = waypoint->transform().position() - self.position();
  to.y = 0.0f;  // upright on its own ground
  // Almost on top of the waypoint there is no usable direction, so the old rotation stays. The
  // limit is a squared length and equals 0.0001 units.
  if (to.SqrLength() > 1e-8f) self.SetRotation(platform::Quat::LookRotation(to));
  // The remainder closes the loop: with 3 waypoints, index 2 goes to (2 + 1) % 3 = 0.
  if (to.Length() < kWaypointReach) currentWaypoint = (currentWaypoint + 1) % n;
  self.Translate({0.0f, 0.0f, Speed * engine()->clock().deltaTime()});
}

void animalMove::attack() {
  if (platform::LegacyAnimation* clips = detail::FindClips(gameObject())) clips->CrossFade(attack_anim);
}

void animalMove::Describe(platform::TypeBuilder<animalMove>& t) {
  t.Field("Waypoints", &animalMove::Waypoints)
      .Field("currentWaypoint", &animalMove::currentWaypoint)
      .Field("Speed", &animalMove::Speed)
      .Field("animation_name_walking", &animalMove::animation_name_walking)
      .Field("attack_anim", &animalMove::attack_anim);
  t.Call("attack", &animalMove::attack);
}

}  // namespace game
