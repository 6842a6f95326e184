#pragma once
// What a ray query takes and gives back. The pointers in a RaycastHit are valid for the frame in which
// the query ran (components are removed only at the end of a frame); keep a Ref<T> to hold on longer.
#include "platform/core/vec.h"

namespace platform {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct Ray {
  Vec3 origin{};
  Vec3 direction{0, 0, 1};  // need not be unit length; queries normalise it
  [[nodiscard]] Vec3 GetPoint(float distance) const { return origin + direction.Normalized() * distance; }
};

// Whether a query reports trigger colliders. Rays see triggers unless told otherwise (hit zones are
// triggers that the rifle's rays must find).
enum class TriggerQuery { Hit, Ignore };

struct RaycastHit {
  Vec3 point{};                     // world position of the hit
  Vec3 normal{};                    // outward surface normal there (unit)
  float distance = 0.0f;            // world units from the ray's origin
  Collider* collider = nullptr;     // what was hit
  SceneObject* gameObject = nullptr;  // the collider's object
  Rigidbody* rigidbody = nullptr;   // the body the collider belongs to, if any
  Transform* transform = nullptr;   // that body's Transform when there is one, else the collider's
};

}  // namespace platform
