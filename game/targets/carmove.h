#pragma once
// carmove: an animal of a level. It idles, or walks its loop of waypoints pausing at each, and leaves the
// level when it reaches its exit point. Provoked (a wound in a survival level, the walking player
// touching it, a thrown object), it shows its alert icon, stands for 1.25 s and then charges the player;
// inside `slowMoDistance` the charge runs at a fifth of the speed, inside `attackDistance` it strikes,
// and at the end of the strike the player's health drops by one and the claw marks show. A player left
// without health loses the level (the panel shows after `animationWait` seconds of real time, so slow
// motion does not delay it). It holds the hit points the hit zones take (EnemyDeath) and shows them on
// its health bar; it is dead once a zone has killed it.
//
// Movement: with a NavMeshAgent on the object the agent walks the ground around obstacles; without one
// the animal turns and walks straight at its destination. Either way it stays on its own ground: it
// moves and measures distances on the horizontal plane, so a player on a raised vantage point is still
// reached and struck.
//
// Relies on: the level controller (player, level type), the HUD controller (claw marks, joystick,
// health bar, level-failed panel), the player's look controller (health), LegacyAnimation or Animator
// on the animal (its own object first, then below it), NavMeshAgent and NavMesh when present, Slider and
// CanvasGroup for the health bar. Never: counts kills or decides a win (EnemyDeath does).
#include <cstdint>
#include <string>
#include <vector>

#include "game/weapon/aim_target.h"
#include "platform/core/quat.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace platform {
class Animator;
class LegacyAnimation;
class NavMeshAgent;
class Slider;
}  // namespace platform

namespace game {

class AnimalSpawner;

class carmove final : public platform::Behaviour, public AimTarget {
 public:
  static constexpr float kWaypointReach = 1.2f;      // world units: a waypoint closer than this is reached
  static constexpr float kProvokeSeconds = 1.25f;    // scaled seconds the alerted animal stands
  static constexpr float kWalkAnimDelay = 0.1f;      // scaled seconds after a waypoint change
  static constexpr float kSlowChargeFactor = 0.2f;   // speed factor of the final approach
  static constexpr float kDestinationSearch = 10.0f; // world units around the destination searched for ground

  // --- Designer settings ---
  platform::Ref<platform::SceneObject> spawnPoint;  // where a replacement appears (with `spawner`)
  std::vector<platform::Ref<platform::SceneObject>> Waypoints;  // the walk loop
  platform::Ref<platform::SceneObject> exitPoint;   // reaching it makes the animal leave the level
  int32_t currentWaypoint = 0;                      // index into Waypoints being walked to
  float Speed = 2.0f;                               // world units per second of scaled time
  std::string animation_idle = "idle";
  std::string animation_name_walking = "walk";
  std::string animation_name_alert;                 // not used by the behaviour
  std::string attack_anim = "attack";
  float rotSpeed = 3.0f;                            // turn blend per second (straight-line movement)
  float attackDistance = 3.0f;                      // world units to the player at which it strikes
  float slowMoDistance = 8.0f;                      // world units inside which the charge slows down
  float animationWait = 1.0f;                       // seconds: one strike; the claw marks land at its end
  float attackWait = 2.0f;                          // scaled seconds after a strike before it moves again
  float waitBetweenWaypoint = 3.0f;                 // scaled seconds of pause at each waypoint
  float health = 1.0f;                              // hit points
  platform::Ref<platform::SceneObject> radar;       // mini-map marker (hidden on death)
  platform::Ref<platform::SceneObject> alert;       // alert icon shown when provoked
  platform::Ref<AnimalSpawner> spawner;             // spawns a replacement when this animal dies
  platform::Ref<platform::Slider> healthBar;        // found among the children when not set
  platform::Ref<platform::SceneObject> ragdoll;     // physics model shown on death (optional)
  platform::Ref<platform::SceneObject> mesh;        // normal model hidden on death (optional)
  platform::Quat previousRotation, desiredRotation, currentRotation;  // not used by the behaviour
  int32_t terrainLayermask = 0;                     // layer mask of "Ground"; not used by the behaviour

  // --- State ---
  std::string currentAnim;          // the last animation asked for
  bool isdead = false;              // set by the hit zone that killed it
  platform::Ref<platform::NavMeshAgent> agent;      // taken from the object when enabled
  bool isAttacking = false;         // charging the player
  bool walking = false;             // moving this frame
  platform::Ref<platform::Transform> movePosition;  // current destination: a waypoint or the player
  float currentSpeed = 0.0f;        // Speed × the speed factor
  float currentTimeSpeed = 1.0f;    // animation speed factor
  // The root of the copy this animal was spawned as (set by whoever spawns it). It is what leaves the
  // level at the exit point, whatever the copy's model was: the animal's container, or the animal itself.
  platform::Ref<platform::SceneObject> spawnedAs;

  // --- Engine callbacks ---
  void OnEnable() override;
  void Update() override;

  // --- Operations ---
  // Turns the animal on the player: alert icon, 1.25 s standing, then the charge.
  void SetAttackPath();
  // Animation and movement at half speed (the final shot's slow-motion replay).
  void SlowEnemy();
  // The strike animation.
  void attack();
  // Delayed calls by name.
  void ChangeWaypoint();
  void ResetTime();
  void ShowClawMarks();

  void SetMovementSpeed(float factor);   // factor of Speed, >= 0
  void SetAnimationSpeed(float factor);  // factor of the clips' speed, >= 0
  // Cross-fades to `name` unless the animal is dead.
  void ChangeAnimation(const std::string& name);

  // The animal's container: the copy it was spawned as; otherwise its parent object, or the animal itself
  // when it has none.
  [[nodiscard]] platform::SceneObject& container() const;
  // The health bar's group, faded by the rifle's aim.
  [[nodiscard]] platform::CanvasGroup* AimHealthBar() override;

  static void Describe(platform::TypeBuilder<carmove>& t);

 private:
  void WaypointCheck(float distance);
  void ChargeCheck(float distance);
  void HeadFor(platform::SceneObject* target);
  void StopAgent();
  void ResumeAgent();
  [[nodiscard]] float FlatDistanceTo(const platform::Transform* target) const;
  [[nodiscard]] platform::LegacyAnimation* Clips() const;
  [[nodiscard]] platform::Animator* StateMachine() const;

  platform::Routine Provoke();
  platform::Routine WalkAnimationSoon();
  platform::Routine FailLevel();
  platform::Routine ResumeCharge();
};

}  // namespace game
