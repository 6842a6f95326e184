#pragma once
// Guards and the ones who watch them.
//
// WatchedBy: on anything whose killing (or wrecking) can be witnessed. `watchedBy` lists fixed observers
// (a camera on a pole); `allowWatchedBy` says an observer sees it right now; `watchedByPatrol` holds the
// patrolling guard that stands at its watching point. IsSeen() is the witness rule.
//
// Enemy: a guard. While `isRoam` it walks its waypoints in a loop, facing the next one on the ground
// plane; a guard allowed to escape fails the level ("LevelFailed" 2 s) on reaching `escapeWaypoint`. A
// patrol watcher (`isPatrolWatching`) enters itself into the patrol list of everything it watches while it
// stands at `watchingWaypoint`, and clears those lists once it has walked on. Colliders staying inside
// the guard's own trigger volume mark the guard as seen (its WatchedBy), leaving clears it.
//
// Relies on: an Animator on the guard or below (trigger "Walk" for a roaming guard), the guard's own
// WatchedBy, the mission end helpers. Never: moves through walls on purpose (it walks straight; the level
// lays its waypoints out).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/vec.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace platform {
class Animator;
class CharacterController;
}  // namespace platform

namespace game {

class GameManager;

class WatchedBy final : public platform::Behaviour {
 public:
  std::vector<platform::Ref<platform::SceneObject>> watchedBy;        // fixed observers
  bool allowWatchedBy = false;                                        // an observer sees it now
  std::vector<platform::Ref<platform::SceneObject>> watchedByPatrol;  // guards at their watching point

  // Seen by a fixed observer: one is listed and it sees the target now.
  [[nodiscard]] bool SeenByObserver() const;
  // The witness rule: seen by a fixed observer, or exactly one patrolling guard stands watching (and,
  // when `patrolMustExist`, that guard is still there).
  [[nodiscard]] bool IsSeen(bool patrolMustExist = true) const;

  static void Describe(platform::TypeBuilder<WatchedBy>& t);
};

class Enemy final : public platform::Behaviour {
 public:
  static constexpr float kWaypointReach = 0.5f;  // world units

  bool isRoam = false;
  float GravityMult = 1.0f;
  float Slip = 10.0f;
  float fallvelocity = 0.0f;
  platform::Vec3 moveDirection{};
  platform::Ref<platform::SceneObject> Myself;  // what moves; the guard's own object when unset
  float Speed = 3.0f;                           // world units per second of scaled time
  std::vector<platform::AudioClipRef> footstepSound;
  platform::Vec3 targetPosition{};
  int32_t timethink = 0;
  std::string RunPose = "Run";
  std::string IdlePose = "Idle1";
  int32_t state = 0;
  platform::Ref<platform::CharacterController> characterController;
  std::vector<platform::Ref<platform::SceneObject>> Waypoints;
  int32_t currentWaypoint = 0;
  std::vector<platform::Ref<platform::SceneObject>> watchingWho;  // objects with a WatchedBy
  int32_t watchingWaypoint = 0;
  bool isPatrolWatching = false;
  bool allowEscape = false;
  int32_t escapeWaypoint = 0;
  platform::Ref<GameManager> gm;
  float DistanceToGround = 0.1f;
  bool isGrounded = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  [[nodiscard]] platform::Animator* FindAnimator() const;

  static void Describe(platform::TypeBuilder<Enemy>& t);

 private:
  void Watch();
  void MarkSeen(bool seen);
};

}  // namespace game
