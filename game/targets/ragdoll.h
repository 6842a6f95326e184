#pragma once
// A guard's body between animation and physics.
//
// RagdollHelper: `ragdolled` switches the body's parts (every rigid body below the helper's object, not
// the object's own) to physics and stops the animator; switching back makes them kinematic again and
// blends the body into a get-up animation ("GetUpFromBack" or "GetUpFromBelly", by which way the hips,
// the first part, face). Our figures are one rigid piece, so a body going physical also gets a turn
// about its side axis and falls over instead of sliding upright.
//
// StairDismount: throws the body. At creation every rigid body below it gets a RagdollPartScript that
// points back here. RagdollHit(pos, dir) stops the guard, casts a ray from pos along dir and, when it
// meets one of the body's parts, ragdolls the body and pushes that part by 2 × dir as a change of
// velocity every frame for 0.25 s.
//
// RagdollPartScript: a part that hits anything outside its own body faster than 4 units/s adds 100 ×
// that speed (rounded) to the body's score.
//
// Relies on: Rigidbody, Animator, Enemy, CharacterController, physics rays. Never: counts kills.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/vec.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace platform {
class Rigidbody;
template <class E>
struct EnumNames;
}  // namespace platform

namespace game {

class RagdollHelper final : public platform::Behaviour {
 public:
  enum class RagdollState : int32_t { animated = 0, ragdolled = 1, blendToAnim = 2 };
  static constexpr float kToppleSpeed = 2.5f;  // radians/s given to a body that goes physical

  RagdollState state = RagdollState::animated;

  [[nodiscard]] bool ragdolled() const noexcept { return state == RagdollState::ragdolled; }
  void SetRagdolled(bool value);

  static void Describe(platform::TypeBuilder<RagdollHelper>& t);
};

class StairDismount final : public platform::Behaviour {
 public:
  static constexpr float kImpactSeconds = 0.25f;    // scaled time
  static constexpr float kImpactFactor = 2.0f;      // times the hit direction, units/s per frame
  static constexpr float kScorePerSpeed = 100.0f;   // points per unit/s of a hard contact
  static constexpr float kScoreMinSpeed = 4.0f;     // units/s

  float impactEndTime = 0.0f;  // scaled seconds
  platform::Ref<platform::Rigidbody> impactTarget;
  platform::Vec3 impact{};
  int32_t score = 0;
  platform::Ref<platform::SceneObject> scoreTextTemplate;

  void Awake() override;
  void Update() override;
  void RagdollHit(const platform::Vec3& pos, const platform::Vec3& dir);

  static void Describe(platform::TypeBuilder<StairDismount>& t);
};

class RagdollPartScript final : public platform::Behaviour {
 public:
  platform::Ref<StairDismount> mainScript;

  void OnCollisionEnter(const platform::Collision& collision) override;

  static void Describe(platform::TypeBuilder<RagdollPartScript>& t);
};

}  // namespace game

namespace platform {
template <>
struct EnumNames<game::RagdollHelper::RagdollState> {
  static inline const std::vector<std::string> names = {"animated", "ragdolled", "blendToAnim"};
};
}  // namespace platform
