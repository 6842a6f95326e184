#pragma once
// Closest-point helpers on segments and oriented boxes: the building blocks of the ray, overlap and
// contact tests. Pure functions on values; no state, no allocation.
#include "platform/core/vec.h"

namespace platform {

// Oriented box: centre, three orthonormal axes and the half extent along each.
struct Box {
  Vec3 center{};
  Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 half{0.5f, 0.5f, 0.5f};
};

namespace geometry {

// Parameter t in [0, 1] of the point of segment a..b nearest to p.
[[nodiscard]] float ClosestOnSegmentT(const Vec3& a, const Vec3& b, const Vec3& p) noexcept;
[[nodiscard]] inline Vec3 ClosestOnSegment(const Vec3& a, const Vec3& b, const Vec3& p) noexcept {
  return a + (b - a) * ClosestOnSegmentT(a, b, p);
}
// Nearest points between segments p1..q1 and p2..q2 (written to c1 and c2).
void ClosestBetweenSegments(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, Vec3& c1, Vec3& c2) noexcept;

// Box-local coordinates of a world point, and back.
[[nodiscard]] Vec3 ToBoxLocal(const Box& b, const Vec3& p) noexcept;
[[nodiscard]] Vec3 FromBoxLocal(const Box& b, const Vec3& local) noexcept;
// The point of the (solid) box nearest to p: p itself when inside.
[[nodiscard]] Vec3 ClosestOnBox(const Box& b, const Vec3& p) noexcept;
// The point of segment a..b nearest to the box (a convex search along the segment), and that distance.
[[nodiscard]] Vec3 SegmentPointNearestBox(const Box& b, const Vec3& a, const Vec3& c, float& distance) noexcept;
// A unit vector perpendicular to n.
[[nodiscard]] Vec3 AnyPerpendicular(const Vec3& n) noexcept;

}  // namespace geometry
}  // namespace platform
