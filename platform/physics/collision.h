#pragma once
// Collision: what OnCollisionEnter receives when two solid colliders start touching and at least one of
// them belongs to a moving (non-kinematic) rigid body. It describes the other side as seen from the
// receiving behaviour. The pointers are valid during the callback (and the rest of that frame).
#include "platform/core/vec.h"

namespace platform {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct Collision {
  Collider* collider = nullptr;       // the other collider
  SceneObject* gameObject = nullptr;  // its object
  Rigidbody* rigidbody = nullptr;     // the body it belongs to, if any
  Transform* transform = nullptr;     // that body's Transform, else the other collider's
  Collider* thisCollider = nullptr;   // the receiving side's own collider
  Vec3 point{};                       // world position of the contact
  Vec3 normal{};                      // unit, from the other collider towards this one
  Vec3 relativeVelocity{};            // units/s: this side's velocity minus the other's, before the contact
};

}  // namespace platform
