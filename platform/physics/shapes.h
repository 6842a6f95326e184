#pragma once
// World-space collision shapes: sphere, capsule, oriented box, and the two grounds (an infinite plane,
// solid on the side its normal points away from, and a height field). A collider turns its designer
// fields and its Transform into one Shape at each sync; the tests below and the ray, overlap and contact
// tests work on these values only. No state, no allocation.
#include <cstdint>

#include "platform/physics/bounds.h"
#include "platform/physics/geometry.h"
#include "platform/physics/height_field.h"

namespace platform {

struct Sphere {
  Vec3 center{};
  float radius = 0.5f;
};
// The points within `radius` of segment a..b.
struct Capsule {
  Vec3 a{}, b{};
  float radius = 0.5f;
};
// Solid below: the points p with Dot(p - point, normal) <= 0.
struct Plane {
  Vec3 point{};
  Vec3 normal{0, 1, 0};  // unit
};

enum class ShapeKind : uint8_t { None, Sphere, Capsule, Box, Plane, HeightField };

struct Shape {
  ShapeKind kind = ShapeKind::None;
  union {
    Sphere sphere;
    Capsule capsule;
    Box box;
    Plane plane;
    HeightFieldView field;
  };
  Shape() : sphere{} {}

  [[nodiscard]] static Shape Of(const Sphere& s) { Shape r; r.kind = ShapeKind::Sphere; r.sphere = s; return r; }
  [[nodiscard]] static Shape Of(const Capsule& c) { Shape r; r.kind = ShapeKind::Capsule; r.capsule = c; return r; }
  [[nodiscard]] static Shape Of(const Box& b) { Shape r; r.kind = ShapeKind::Box; r.box = b; return r; }
  [[nodiscard]] static Shape Of(const Plane& p) { Shape r; r.kind = ShapeKind::Plane; r.plane = p; return r; }
  [[nodiscard]] static Shape Of(const HeightFieldView& f) { Shape r; r.kind = ShapeKind::HeightField; r.field = f; return r; }

  // Grounds (plane, height field) are unbounded or large and live outside the broad phase.
  [[nodiscard]] bool IsGround() const noexcept { return kind == ShapeKind::Plane || kind == ShapeKind::HeightField; }
};

namespace shapes {

[[nodiscard]] Bounds BoundsOf(const Shape& s) noexcept;
// The shape's middle (for a ground, its reference point).
[[nodiscard]] Vec3 CenterOf(const Shape& s) noexcept;
// Radius of a sphere around CenterOf that holds the whole shape (0 for grounds).
[[nodiscard]] float BoundingRadius(const Shape& s) noexcept;
void Translate(Shape& s, const Vec3& delta) noexcept;
// True when p is inside the solid shape (on the surface counts as inside).
[[nodiscard]] bool Contains(const Shape& s, const Vec3& p) noexcept;
// The point of the solid shape nearest to p: p itself when inside.
[[nodiscard]] Vec3 ClosestPoint(const Shape& s, const Vec3& p) noexcept;
// Same kind and the same numbers (the sync uses this to notice movement).
[[nodiscard]] bool SameShape(const Shape& a, const Shape& b) noexcept;

}  // namespace shapes
}  // namespace platform
