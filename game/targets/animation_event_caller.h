#pragma once
// AnimationEventCaller: on the charging dinosaur's model (tagged "AttackZide"). It holds the dinosaur's
// animator and counts the bites that landed on the player (`hitCount`, 0 when it starts); the level
// controller's PlayerIsHit reads and raises the count (the second bite kills). The operations are also
// targets of the dinosaur's animation events, by name: "PlayIdleAttackAnimation", "HitcountIncrement"
// (one, or the event's integer argument) and "HitCountAccess" (adds the event's argument).
// Relies on: the Animator. Never: hurts the player itself.
#include <cstdint>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class Animator;
}

namespace game {

class AttackerMove;

class AnimationEventCaller final : public platform::Behaviour {
 public:
  platform::Ref<platform::Animator> animator;  // the dinosaur's; found on this object or below when unset
  platform::Ref<AttackerMove> attackerScript;  // found on this object or above when unset
  int32_t hitCount = 0;                        // bites landed on the player

  void Start() override;

  void PlayIdleAttackAnimation();              // the animator plays "IdleAtk1"
  void HitcountIncrement() { ++hitCount; }
  void HitcountIncrement(int count) { hitCount += count; }
  void HitCountAccess(int count) { hitCount += count; }
  [[nodiscard]] int32_t HitCountAccess() const noexcept { return hitCount; }

  static void Describe(platform::TypeBuilder<AnimationEventCaller>& t);
};

}  // namespace game
