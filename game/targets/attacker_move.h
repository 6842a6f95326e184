#pragma once
// AttackerMove: the charge of a dinosaur that runs at the player along a fixed path and leaps at them.
// It is off until the dinosaur's first hit (EnemyDeath) switches it on. Moving forward (`test`), it faces
// its current waypoint and runs along its own forward axis, going on to the next waypoint (wrapping) when
// closer than 0.5; backing away (`test` false, set by a WaypointTriggerChecker), it runs backwards without
// turning. The trigger volumes around the player (dino_triggers.h) start its leap, send it back and
// freeze it. A frozen dinosaur (its speed set to 0 by the player's area volume) runs at the player again
// after `delaySec` seconds at the speed it had when the charge began, and the next entry into the armed
// area leaps again.
// Relies on: ZideInPlayerAreaChecker (found at enable), the object tagged "path", LegacyAnimation or
// Animator on the dinosaur (own object first, then below), PlayAnimationScript. Never: takes hit points.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace platform {
class Animator;
class LegacyAnimation;
}  // namespace platform

namespace game {

class ZideInPlayerAreaChecker;

class AttackerMove final : public platform::Behaviour {
 public:
  static constexpr float kWaypointReach = 0.5f;  // world units

  // --- Designer settings ---
  std::vector<platform::Ref<platform::SceneObject>> Waypoints;  // the first becomes the "path" object when empty
  int32_t currentWaypoint = 0;
  float Speed = 6.0f;                          // world units per second of scaled time
  std::string animation_name_walking = "run";
  std::string attack_anim = "attack";
  bool distanceCheckBool = false;              // not used by the behaviour
  float delaySec = 3.5f;                       // scaled seconds a frozen charge holds; 0 keeps it frozen

  // --- State ---
  bool isdead = false;
  bool test = true;                            // true: forward toward the waypoint; false: back away
  platform::Ref<ZideInPlayerAreaChecker> dE;   // the player's area volume, found at enable

  void OnEnable() override;
  void Update() override;

  [[nodiscard]] platform::Animator* StateMachine() const;
  [[nodiscard]] platform::LegacyAnimation* Clips() const;
  // Whether the player's area volume has frozen the charge right now.
  [[nodiscard]] bool IsFrozen() const noexcept { return Speed == 0.0f; }

  static void Describe(platform::TypeBuilder<AttackerMove>& t);

 private:
  void Recover();
  float chargeSpeed_ = 0.0f;  // Speed when the charge began
  float frozenFor_ = 0.0f;    // scaled seconds frozen so far
};

}  // namespace game
