/*
 * Turns the motor's inputs into a velocity once per step, moves the CharacterController on the
 * same object by it, and keeps what the collisions left as the start of the next step. Horizontal
 * speed chases the wanted walking velocity under an acceleration limit, while vertical speed is
 * set by ground, jump or gravity. The ground state read during a step comes from the previous
 * step's Move and is refreshed only after this one.
 */
#include "platform/physics/character_motor.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/physics/character_controller.h"
#include "platform/scene/reflect.h"

namespace platform {

void CharacterMotor::Describe(TypeBuilder<CharacterMotor>& t) {
  t.Field("canControl", &CharacterMotor::canControl);
  t.Field("speedMultiplier", &CharacterMotor::speedMultiplier);
  t.Field("maxForwardSpeed", &CharacterMotor::maxForwardSpeed);
  t.Field("maxSidewaysSpeed", &CharacterMotor::maxSidewaysSpeed);
  t.Field("maxBackwardsSpeed", &CharacterMotor::maxBackwardsSpeed);
  t.Field("maxGroundAcceleration", &CharacterMotor::maxGroundAcceleration);
  t.Field("maxAirAcceleration", &CharacterMotor::maxAirAcceleration);
  t.Field("gravity", &CharacterMotor::gravity);
  t.Field("maxFallSpeed", &CharacterMotor::maxFallSpeed);
  t.Field("jumpEnabled", &CharacterMotor::jumpEnabled);
  t.Field("jumpHeight", &CharacterMotor::jumpHeight);
}

// Stretches the direction onto an ellipse: z is divided by the speed ratio, the result normalised,
// then z multiplied back. With forward 6 and sideways 5 the ratio is 1.2, so straight ahead gives
// 6, straight sideways 5 and a 45 degree diagonal about 5.43.
float CharacterMotor::MaxSpeedInDirection(const Vec3& direction) const {
  Vec3 local = transform().InverseTransformDirection(direction);
  local.y = 0.0f;
  if (local.SqrLength() < 1e-12f || maxSidewaysSpeed <= 0.0f) return 0.0f;
  local = local.Normalized();
  // An ellipse through the forward (or backward) and sideways speeds.
  float zMult = (local.z > 0.0f ? maxForwardSpeed : maxBackwardsSpeed) / maxSidewaysSpeed;
  Vec3 squashed = Vec3{local.x, 0.0f, local.z / zMult}.Normalized();
  return Vec3{squashed.x, 0.0f, squashed.z * zMult}.Length() * maxSidewaysSpeed;
}

void CharacterMotor::FixedUpdate() {
  CharacterController* cc = GetComponent<CharacterController>();
  if (!cc || !cc->isActiveAndEnabled()) return;
  const float dt = engine()->clock().deltaTime();
  if (!(dt > 0.0f)) return;

  // Horizontal: accelerate towards the wanted velocity.
  Vec3 wanted{};
  if (canControl) {
    Vec3 dir{inputMoveDirection.x, 0.0f, inputMoveDirection.z};
    if (dir.SqrLength() > 1.0f) dir = dir.Normalized();
    if (std::isfinite(dir.x) && std::isfinite(dir.z)) {
      float len = dir.Length();
      if (len > 0.0f) wanted = dir / len * (MaxSpeedInDirection(dir) * len * std::fmax(speedMultiplier, 0.0f));
    }
  }
  Vec3 horizontal{velocity_.x, 0.0f, velocity_.z};
  const float accel = grounded_ ? maxGroundAcceleration : maxAirAcceleration;
  horizontal = Vec3::MoveTowards(horizontal, wanted, accel * dt);

  // Vertical: stick to the ground, jump on a fresh press, fall otherwise.
  float vy = velocity_.y;
  const bool pressed = canControl && inputJump;
  if (grounded_) {
    vy = -gravity * dt;  // a small push down keeps the controller in touch with slopes
    jumping_ = false;
    if (jumpEnabled && pressed && !jumpHeld_) {
      // Launch speed from v² = 2gh: height 1 and gravity 10 give sqrt(20), about 4.47 units/s.
      vy = std::sqrt(2.0f * std::fmax(jumpHeight, 0.0f) * std::fmax(gravity, 0.0f));
      jumping_ = true;
    }
  } else {
    vy = std::fmax(vy - gravity * dt, -maxFallSpeed);
  }
  // Updated in the air too, so a button held through the landing does not start another jump.
  jumpHeld_ = pressed;

  const int flags = cc->Move(Vec3{horizontal.x, vy, horizontal.z} * dt);
  grounded_ = cc->isGrounded();
  // Keep what the move achieved: walls stop the walk, ceilings and floors stop the vertical speed.
  Vec3 actual = cc->velocity();
  // Takes the requested vy, since the achieved one also contains ground pushes and step lifts that
  // would throw the body upward.
  velocity_ = {actual.x, vy, actual.z};
  if ((flags & CollisionFlags::Above) && velocity_.y > 0.0f) velocity_.y = 0.0f;
  if (grounded_ && velocity_.y < 0.0f) velocity_.y = 0.0f;
}

}  // namespace platform
