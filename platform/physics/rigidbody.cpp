/*
 * Collects what callers ask of a body until the physics step uses it. Forces and torques add up in
 * one sum per mode, whereas a move target replaces the one before it. Enabling the body registers
 * it with the engine's physics world, and disabling or destroying it unregisters it, with world_
 * guarding both directions.
 */
#include "platform/physics/rigidbody.h"

#include "platform/engine/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/reflect.h"

namespace platform {

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
  t.Field("mass", &Rigidbody::mass);
  t.Field("drag", &Rigidbody::drag);
  t.Field("angularDrag", &Rigidbody::angularDrag);
  t.Field("useGravity", &Rigidbody::useGravity);
  t.Field("isKinematic", &Rigidbody::isKinematic);
  t.Field("constraints", &Rigidbody::constraints);
  t.Field("bounciness", &Rigidbody::bounciness);
  t.Field("friction", &Rigidbody::friction);
  t.Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity);
  t.Field("velocity", &Rigidbody::velocity);
  t.Field("angularVelocity", &Rigidbody::angularVelocity);
}

Rigidbody::~Rigidbody() {
  // Covers a body destroyed while still registered, which would otherwise leave the world
  // referring to a dead object.
  if (world_) world_->Unregister(*this);
}

void Rigidbody::OnEnable() {
  // A body that already has a world is not registered twice, and one without an engine stays out.
  if (Engine* e = engine(); !world_ && e) e->physics().Register(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->Unregister(*this);
}

Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::AddForce(const Vec3& f, ForceMode mode) {
  switch (mode) {
    // Two calls with (0, 10, 0) before a step leave (0, 20, 0) here.
    case ForceMode::Force: force_ += f; break;
    case ForceMode::Acceleration: acceleration_ += f; break;
    case ForceMode::Impulse: impulse_ += f; break;
    case ForceMode::VelocityChange: velocityChange_ += f; break;
  }
}

void Rigidbody::AddTorque(const Vec3& t, ForceMode mode) {
  // Torque and angular impulse are divided by the body's inertia at the step, when its colliders are known.
  switch (mode) {
    case ForceMode::Force: torque_ += t; break;
    case ForceMode::Acceleration: angularAcceleration_ += t; break;
    case ForceMode::Impulse: angularImpulse_ += t; break;
    case ForceMode::VelocityChange: angularVelocityChange_ += t; break;
  }
}

void Rigidbody::MovePosition(const Vec3& p) {
  movePosition_ = p;
  // The flag marks a pending move, since (0, 0, 0) is itself a valid target.
  hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quat& q) {
  moveRotation_ = q.Normalized();
  hasMoveRotation_ = true;
}

}  // namespace platform
