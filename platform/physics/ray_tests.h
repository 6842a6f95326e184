#pragma once
// Ray against one world-space shape. A ray that starts inside a solid shape (sphere, capsule, box, or
// below a plane) does not hit it: only surfaces entered from outside count, as game code written for
// common engines expects (an aiming ray from inside the player's own capsule passes out of it).
// A height field is a surface seen from above. Pure functions.
#include "platform/physics/shapes.h"

namespace platform::shapes {

// First entry of origin + t·dir into the shape for t in [0, maxT]; dir must be unit length. The normal
// is the outward surface normal at the hit.
[[nodiscard]] bool Raycast(const Shape& s, const Vec3& origin, const Vec3& dir, float maxT, float& t, Vec3& normal) noexcept;

}  // namespace platform::shapes
