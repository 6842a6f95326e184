#pragma once
// CharacterController: an upright capsule that walks. Move(delta) slides it along the solid colliders
// and grounds it meets instead of passing through them, and reports where it was blocked; slopes steeper
// than slopeLimit block like walls. It is also a solid capsule collider for everybody else (rays,
// rigid bodies, triggers it walks into). It ignores triggers and the colliders on its own object and
// below. Walking from the ground into something no higher than stepOffset steps up onto it.
#include <cstdint>

#include "platform/physics/collider.h"

namespace platform {

// What blocked the last Move (bits).
struct CollisionFlags {
  enum : int { None = 0, Sides = 1, Above = 2, Below = 4 };
};

class CharacterController final : public Collider {
 public:
  float height = 2.0f;       // local units, tip to tip
  float radius = 0.5f;       // local units
  Vec3 center{};             // local units
  float slopeLimit = 45.0f;  // degrees: steeper ground blocks like a wall
  float stepOffset = 0.3f;   // units: the highest ledge it steps onto while walking
  float skinWidth = 0.08f;   // units: ground this close below still counts as standing on it
  float minMoveDistance = 0.0f;  // units: shorter moves are ignored

  // Moves by `motion` (world units) with collision; returns the CollisionFlags bits of what blocked it.
  int Move(const Vec3& motion);
  // Moves at `speedPerSecond` (horizontal, units/s) for this frame's deltaTime with gravity; true when grounded.
  bool SimpleMove(const Vec3& speedPerSecond);
  [[nodiscard]] bool isGrounded() const noexcept { return grounded_; }
  [[nodiscard]] int collisionFlags() const noexcept { return flags_; }
  // Units/s of the last Move (its actual displacement over that frame's deltaTime).
  [[nodiscard]] const Vec3& velocity() const noexcept { return velocity_; }
  [[nodiscard]] bool ActsAsTrigger() const noexcept override { return false; }

  static void Describe(TypeBuilder<CharacterController>& t);

 protected:
  [[nodiscard]] Shape BuildShape(const Mat4& localToWorld) const override;
  [[nodiscard]] bool PackShapeFields(ShapeFields& out) const noexcept override;

 private:
  bool grounded_ = false;
  int flags_ = CollisionFlags::None;
  Vec3 velocity_{};
  float simpleFall_ = 0.0f;  // units/s, SimpleMove's falling speed
};

}  // namespace platform
