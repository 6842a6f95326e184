#pragma once
// Overlap and penetration between two world-space shapes: the narrow phase of triggers, contacts and
// the character controller. Every pair of sphere, capsule and box is exact except capsule–box, whose
// deepest point is found by a search along the capsule's segment; against a ground, a shape's deepest
// points (centre, segment ends, box corners) are measured along the ground's normal there.
// Pure functions.
#include "platform/physics/shapes.h"

namespace platform::shapes {

struct Contact {
  Vec3 normal{0, 1, 0};  // unit, from b towards a: moving a by normal × depth separates them
  float depth = 0.0f;    // > 0 when they overlap
  Vec3 point{};          // a point in the overlap (on b's surface where that is cheap)
};

// True (and the contact) when a and b overlap. Two grounds never do.
[[nodiscard]] bool Penetration(const Shape& a, const Shape& b, Contact& out) noexcept;
[[nodiscard]] inline bool Overlaps(const Shape& a, const Shape& b) noexcept {
  Contact c;
  return Penetration(a, b, c);
}
// True only when Overlaps(a, b) is certainly false, told from the shapes' boxes (as BoundsOf gives them)
// alone: their gap, or a ball's, capsule's or box's box clear of a plane's solid side, is wider than
// the rounding of the exact tests. Cheap; the physics step asks it before the exact test. Two boxes
// are always left to the exact test. False says nothing.
[[nodiscard]] bool CertainlyApart(const Shape& a, const Bounds& boundsA, const Shape& b, const Bounds& boundsB) noexcept;

}  // namespace platform::shapes
