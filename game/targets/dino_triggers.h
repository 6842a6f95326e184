#pragma once
// The trigger volumes that stage the charging dinosaur's attack (each reacts only to the dinosaur's
// zones named "Headcollider" or "Deathcollider" and tagged "Animals" or "Animal"):
//   GetPosition               on the approach: remembers, on the first entry, the z coordinate 3 units
//                             past where the dinosaur came in (`startPos`), the line it must back away to.
//   ZideInPlayerAreaChecker   around the player: the first zone to enter starts the leap (leap speed,
//                             animator "RunJumpStart" and "AttackTrigger"); the next entry disables the
//                             volume and re-arms the leap flag after 0.2 s. While disabled it watches for the
//                             dinosaur, recoiling from a bite, to get back behind `startPos`: then it freezes
//                             it, clears the level controller's recoil flag and arms the volume again 3 s later.
//   WaypointTriggerChecker    on the path past the player: sends the dinosaur backwards (AttackerMove.test).
// Relies on: AttackerMove and EnemyDeath on the dinosaur, the level controller's `reverseAnimIsRunning`,
// the volume's own collider. Never: takes hit points or bites (EnemyDeath reports bites).
#include <cstdint>

#include "platform/core/vec.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace platform {
class Collider;
}

namespace game {

class AttackerMove;
class EnemyDeath;

// Whether `c` is one of a dinosaur's watched zones: named "Headcollider" or "Deathcollider" and tagged
// "Animals" or "Animal".
[[nodiscard]] bool IsZideZone(const platform::Collider& c);

class GetPosition final : public platform::Behaviour {
 public:
  static constexpr float kBackAwayMargin = 3.0f;  // world units past the entry point

  platform::Ref<platform::SceneObject> zide;  // the dinosaur
  float startPos = 0.0f;                      // z coordinate (world) the dinosaur backs away to
  int32_t count = 0;

  void OnTriggerEnter(platform::Collider& other) override;
  // Stores and returns the dinosaur's z plus the margin.
  float StartPositionZide();
  // The dinosaur's position now (zero when it is missing).
  [[nodiscard]] platform::Vec3 EndPositionOfZide() const;

  static void Describe(platform::TypeBuilder<GetPosition>& t);
};

class ZideInPlayerAreaChecker final : public platform::Behaviour {
 public:
  static constexpr float kRearmSeconds = 0.2f;     // scaled seconds after the second entry
  static constexpr float kPauseSeconds = 3.0f;     // scaled seconds the area stays off after a freeze
  static constexpr float kLeapAnimatorFactor = 0.4289f;  // animator speed per unit of leap speed

  bool triggerCalledOnce = false;               // the leap has started for this entry
  float sharedSpeedWayPointAndAnimaton = 9.0f;  // the leap's speed, world units per second
  int32_t zideTriggerCount = 0;                 // not used by the logic
  platform::Vec3 startPosOfZide, endPosOfZide;  // not used by the logic
  platform::Ref<GetPosition> zidePos;
  platform::Ref<EnemyDeath> eD;                 // a hit zone of the dinosaur
  bool secondAttack = false;                    // not used by the logic
  bool zideIsInHisOriginalPos = false;          // not used by the logic
  int32_t firstRun = 0;                         // 1 once the area has been re-armed after a leap

  void OnTriggerEnter(platform::Collider& other) override;
  void Update() override;

  static void Describe(platform::TypeBuilder<ZideInPlayerAreaChecker>& t);

 private:
  [[nodiscard]] platform::Collider* Volume() const;
  platform::Routine Rearm();
  platform::Routine Pause();
  bool pausing_ = false;
};

class WaypointTriggerChecker final : public platform::Behaviour {
 public:
  void OnTriggerEnter(platform::Collider& other) override;
  static void Describe(platform::TypeBuilder<WaypointTriggerChecker>& t);
};

}  // namespace game
