/*
 * Turns one vector towards another by stepping its length and its direction separately, the
 * direction through a quaternion about the axis perpendicular to both.
 */
#include "platform/core/vec.h"

#include "platform/core/quat.h"

namespace platform {

Vec3 Vec3::RotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxMagnitude) {
  float curLen = current.Length();
  float tgtLen = target.Length();
  float newLen = platform::MoveTowards(curLen, tgtLen, maxMagnitude);
  // A vector this short has no usable direction, so the step is a straight line instead.
  if (curLen < 1e-6f || tgtLen < 1e-6f) return MoveTowards(current, target, maxMagnitude);
  Vec3 a = current / curLen;
  Vec3 b = target / tgtLen;
  // Rounding can push the dot product just past 1, where acos gives NaN.
  float angle = std::acos(Clamp(Dot(a, b), -1.0f, 1.0f));
  if (angle <= maxRadians) return b * newLen;
  Vec3 axis = Cross(a, b);
  if (axis.SqrLength() < 1e-12f) {
    // Opposite directions: turn about any axis perpendicular to a.
    axis = Cross(a, std::fabs(a.y) < 0.99f ? Vec3::Up() : Vec3::Right());
  }
  Quat q = Quat::AngleAxis(maxRadians * kRad2Deg, axis.Normalized());
  return (q * a) * newLen;
}

}  // namespace platform
