#pragma once
// CharacterMotor: walking, falling and jumping for an object with a CharacterController, driven once per
// physics step from its inputs (so a paused game stands still). The player's input code sets
// inputMoveDirection (world space, length up to 1) and inputJump; speed multipliers (a sprint boost)
// scale the walking speed. Speeds differ forward, sideways and backwards relative to the object's facing.
// Without a CharacterController on the same object it does nothing.
#include "platform/core/vec.h"
#include "platform/scene/behaviour.h"

namespace platform {

class CharacterController;
template <class C>
class TypeBuilder;

class CharacterMotor final : public Behaviour {
 public:
  bool canControl = true;            // false: inputs are ignored (the body still falls)
  Vec3 inputMoveDirection{};         // world space, length 0..1
  bool inputJump = false;            // the jump button is held
  float speedMultiplier = 1.0f;      // scales the walking speeds (a boost sets it above 1)
  float maxForwardSpeed = 6.0f;      // units/s
  float maxSidewaysSpeed = 5.0f;     // units/s
  float maxBackwardsSpeed = 4.0f;    // units/s
  float maxGroundAcceleration = 30.0f;  // units/s²
  float maxAirAcceleration = 20.0f;     // units/s²
  float gravity = 10.0f;             // units/s², downwards
  float maxFallSpeed = 20.0f;        // units/s
  bool jumpEnabled = true;
  float jumpHeight = 1.0f;           // units reached above the take-off point

  [[nodiscard]] bool grounded() const noexcept { return grounded_; }
  [[nodiscard]] bool jumping() const noexcept { return jumping_; }
  // Units/s the motor is moving at (after the last step's collisions).
  [[nodiscard]] const Vec3& velocity() const noexcept { return velocity_; }
  void SetVelocity(const Vec3& v) noexcept { velocity_ = v; }
  // The walking speed allowed along a world direction (units/s, before speedMultiplier).
  [[nodiscard]] float MaxSpeedInDirection(const Vec3& direction) const;

  void FixedUpdate() override;
  static void Describe(TypeBuilder<CharacterMotor>& t);

 private:
  Vec3 velocity_{};
  bool grounded_ = false;
  bool jumping_ = false;
  bool jumpHeld_ = false;  // the button was held at the last step (a jump needs a fresh press)
};

}  // namespace platform
