/*
 * Walks a guard round its waypoints and keeps the marks that tell whether a target is being
 * watched. Update works in a fixed order each frame: turn, escape check, watch, choice of the next
 * waypoint, step forward. Watch writes the guard into the WatchedBy of its targets, and IsSeen
 * reads that list together with the observer flag. The trigger callbacks set and clear the same
 * flag on the guard's own WatchedBy.
 */
#include "game/targets/enemy.h"

#include <algorithm>

#include "game/core/game_manager.h"
#include "game/targets/mission_end.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip_codec.h"
#include "platform/engine/engine.h"
#include "platform/physics/character_controller.h"
#include "platform/scene/reflect.h"

namespace game {

// ---------------------------------------------------------------------------------------------------
// WatchedBy

bool WatchedBy::SeenByObserver() const {
  // A listed observer that no longer exists resolves to null and does not count, so a list of dead
  // references acts like an empty one.
  const bool anyObserver = std::any_of(watchedBy.begin(), watchedBy.end(), [](const auto& o) { return o.Get() != nullptr; });
  return anyObserver && allowWatchedBy;
}

bool WatchedBy::IsSeen(bool patrolMustExist) const {
  if (SeenByObserver()) return true;
  // No entry and two or more entries both fail here. Watch adds a guard only to an empty list, so
  // it does not create a second entry itself.
  if (watchedByPatrol.size() != 1) return false;
  return !patrolMustExist || watchedByPatrol.front().Get() != nullptr;
}

void WatchedBy::Describe(platform::TypeBuilder<WatchedBy>& t) {
  t.Field("watchedBy", &WatchedBy::watchedBy)
      .Field("allowWatchedBy", &WatchedBy::allowWatchedBy)
      .Field("watchedByPatrol", &WatchedBy::watchedByPatrol);
}

// ---------------------------------------------------------------------------------------------------
// Enemy

void Enemy::Awake() {
  if (!Myself) Myself = &gameObject();
  if (!characterController) characterController = GetComponent<platform::CharacterController>();
}

void Enemy::Start() {
  gm = GameManager::instance;
  if (isRoam)
    if (platform::Animator* a = FindAnimator()) a->SetTrigger("Walk");
}

platform::Animator* Enemy::FindAnimator() const { return gameObject().GetComponentInChildren<platform::Animator>(true); }

void Enemy::Update() {
  if (!isRoam) return;
  const int32_t n = static_cast<int32_t>(Waypoints.size());
  if (n == 0) return;
  // An index outside the list, such as 5 with 3 waypoints, restarts the loop at 0 instead of
  // reading past the end.
  if (currentWaypoint < 0 || currentWaypoint >= n) currentWaypoint = 0;
  platform::SceneObject* mover = Myself.Get();
  platform::SceneObject* waypoint = Waypoints[static_cast<size_t>(currentWaypoint)].Get();
  if (!mover || !waypoint) return;
  platform::Transform& self = mover->transform();

  // 1. Face the waypoint; a guard that may escape has got away once it heads for its escape point.
  platform::Vec3 to = waypoint->transform().position() - self.position();
  // Dropping the height keeps the guard upright on slopes and makes the reach test below a ground
  // distance.
  to.y = 0.0f;
  // Right on top of the waypoint there is no direction to look along, so the guard keeps its old
  // facing.
  if (to.SqrLength() > 1e-8f) self.SetRotation(platform::Quat::LookRotation(to));
  if (allowEscape && currentWaypoint == escapeWaypoint) {
    // Cleared before the call because the guard heads for this waypoint over many frames, and the
    // failure must start once.
    allowEscape = false;
    mission::FailLevel();
  }

  // 2. Watching from its watching point.
  if (isPatrolWatching) Watch();

  // 3. On to the next waypoint when close, and forward.
  if (to.Length() < kWaypointReach) currentWaypoint = (currentWaypoint + 1) % n;
  // The step follows the facing set above. When the index has just moved on (with 3 waypoints, 2
  // goes to 0), the guard turns to the new waypoint on the next frame.
  self.Translate({0.0f, 0.0f, Speed * engine()->clock().deltaTime()});
}

void Enemy::Watch() {
  const platform::Ref<platform::SceneObject> me(&gameObject());
  for (const platform::Ref<platform::SceneObject>& who : watchingWho) {
    platform::SceneObject* o = who.Get();
    WatchedBy* watched = o ? o->GetComponent<WatchedBy>() : nullptr;
    if (!watched) continue;
    if (currentWaypoint == watchingWaypoint) {
      if (watched->watchedByPatrol.empty()) watched->watchedByPatrol.push_back(me);
    } else if (!watched->watchedByPatrol.empty()) {
      // The test for a non-empty list limits this to the frame on which the mark is removed; on
      // later frames the list is already empty.
      watched->watchedByPatrol.clear();
      MarkSeen(true);
    }
  }
}

void Enemy::MarkSeen(bool seen) {
  if (WatchedBy* own = GetComponent<WatchedBy>()) own->allowWatchedBy = seen;
}

void Enemy::OnTriggerStay(platform::Collider& /*other*/) { MarkSeen(true); }
void Enemy::OnTriggerExit(platform::Collider& /*other*/) { MarkSeen(false); }

void Enemy::Describe(platform::TypeBuilder<Enemy>& t) {
  t.Field("isRoam", &Enemy::isRoam)
      .Field("GravityMult", &Enemy::GravityMult)
      .Field("Slip", &Enemy::Slip)
      .Field("fallvelocity", &Enemy::fallvelocity)
      .Field("moveDirection", &Enemy::moveDirection)
      .Field("Myself", &Enemy::Myself)
      .Field("Speed", &Enemy::Speed)
      .Field("footstepSound", &Enemy::footstepSound)
      .Field("targetPosition", &Enemy::targetPosition)
      .Field("timethink", &Enemy::timethink)
      .Field("RunPose", &Enemy::RunPose)
      .Field("IdlePose", &Enemy::IdlePose)
      .Field("state", &Enemy::state)
      .Field("characterController", &Enemy::characterController)
      .Field("Waypoints", &Enemy::Waypoints)
      .Field("currentWaypoint", &Enemy::currentWaypoint)
      .Field("watchingWho", &Enemy::watchingWho)
      .Field("watchingWaypoint", &Enemy::watchingWaypoint)
      .Field("isPatrolWatching", &Enemy::isPatrolWatching)
      .Field("allowEscape", &Enemy::allowEscape)
      .Field("escapeWaypoint", &Enemy::escapeWaypoint)
      .Field("DistanceToGround", &Enemy::DistanceToGround)
      .Field("isGrounded", &Enemy::isGrounded);
}

}  // namespace game
