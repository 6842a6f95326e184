/*
 * Answers geometric questions about a world-space shape by switching on its kind and reading only
 * that kind's data. Bounds, centre and radius give coarse extents, while Contains and ClosestPoint
 * treat the shape as solid, its surface included. Translate is the one function that changes its
 * argument. No state is kept between calls.
 */
#include "platform/physics/shapes.h"

#include <cmath>

namespace platform::shapes {
namespace {
// Finite on purpose of arithmetic: subtracting one infinity from another would give NaN.
constexpr float kHuge = 1e9f;  // extent of an infinite plane's bounds

// A plane at y = 3 facing (0, 1, 0) gets max.y = 3 and keeps min.y at -1e9. A tilted plane passes
// no axis test and keeps the full huge box.
Bounds PlaneBounds(const Plane& p) {
  Bounds b{{-kHuge, -kHuge, -kHuge}, {kHuge, kHuge, kHuge}};
  // An axis-aligned plane has a thin extent along its normal: its solid side stays unbounded.
  for (int a = 0; a < 3; ++a)
    if (std::fabs(p.normal[a]) > 0.9999f) {
      if (p.normal[a] > 0.0f) b.max[a] = p.point[a];
      else b.min[a] = p.point[a];
    }
  return b;
}

bool Same(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
}  // namespace

// Gives the axis-aligned box around the shape; a shape of kind None gets empty bounds.
Bounds BoundsOf(const Shape& s) noexcept {
  switch (s.kind) {
    case ShapeKind::Sphere: {
      Vec3 r{s.sphere.radius, s.sphere.radius, s.sphere.radius};
      return {s.sphere.center - r, s.sphere.center + r};
    }
    case ShapeKind::Capsule: {
      Vec3 r{s.capsule.radius, s.capsule.radius, s.capsule.radius};
      return {detail::MinOf(s.capsule.a, s.capsule.b) - r, detail::MaxOf(s.capsule.a, s.capsule.b) + r};
    }
    case ShapeKind::Box: {
      const Box& b = s.box;
      Vec3 e;
      // Each world extent sums the reach of the three box axes along it. A unit-half box turned
      // 45° about y gets e.x = 0.707 + 0.707, about 1.414.
      for (int i = 0; i < 3; ++i)
        e[i] = std::fabs(b.axis[0][i]) * b.half.x + std::fabs(b.axis[1][i]) * b.half.y + std::fabs(b.axis[2][i]) * b.half.z;
      return {b.center - e, b.center + e};
    }
    case ShapeKind::Plane: return PlaneBounds(s.plane);
    case ShapeKind::HeightField: return s.field.bounds();
    case ShapeKind::None: break;
  }
  return Bounds::Empty();
}

Vec3 CenterOf(const Shape& s) noexcept {
  switch (s.kind) {
    case ShapeKind::Sphere: return s.sphere.center;
    case ShapeKind::Capsule: return (s.capsule.a + s.capsule.b) * 0.5f;
    case ShapeKind::Box: return s.box.center;
    case ShapeKind::Plane: return s.plane.point;
    case ShapeKind::HeightField: return s.field.origin;
    case ShapeKind::None: break;
  }
  return {};
}

// Measured from CenterOf. A capsule from (0, 0, 0) to (0, 2, 0) with radius 0.5 gives 1 + 0.5 =
// 1.5. Planes and height fields return 0, which means no radius applies, not that they are small.
float BoundingRadius(const Shape& s) noexcept {
  switch (s.kind) {
    case ShapeKind::Sphere: return s.sphere.radius;
    case ShapeKind::Capsule: return (s.capsule.b - s.capsule.a).Length() * 0.5f + s.capsule.radius;
    case ShapeKind::Box: return s.box.half.Length();
    default: return 0.0f;
  }
}

void Translate(Shape& s, const Vec3& d) noexcept {
  switch (s.kind) {
    case ShapeKind::Sphere: s.sphere.center += d; break;
    // Both ends move by the same amount, so length and direction are kept.
    case ShapeKind::Capsule: s.capsule.a += d; s.capsule.b += d; break;
    case ShapeKind::Box: s.box.center += d; break;
    case ShapeKind::Plane: s.plane.point += d; break;
    case ShapeKind::HeightField: s.field.origin += d; break;
    case ShapeKind::None: break;
  }
}

// Points exactly on the surface count as inside. RayCapsule relies on this to reject rays that
// start in or on the capsule.
bool Contains(const Shape& s, const Vec3& p) noexcept {
  switch (s.kind) {
    case ShapeKind::Sphere: return (p - s.sphere.center).SqrLength() <= s.sphere.radius * s.sphere.radius;
    case ShapeKind::Capsule: {
      Vec3 c = geometry::ClosestOnSegment(s.capsule.a, s.capsule.b, p);
      return (p - c).SqrLength() <= s.capsule.radius * s.capsule.radius;
    }
    case ShapeKind::Box: {
      Vec3 l = geometry::ToBoxLocal(s.box, p);
      return std::fabs(l.x) <= s.box.half.x && std::fabs(l.y) <= s.box.half.y && std::fabs(l.z) <= s.box.half.z;
    }
    case ShapeKind::Plane: return Vec3::Dot(p - s.plane.point, s.plane.normal) <= 0.0f;
    case ShapeKind::HeightField: {
      float h;
      Vec3 n;
      // Sample has to succeed before h is read, because h starts uninitialised; where it fails,
      // the point is outside.
      return s.field.Sample(p.x, p.z, h, n) && p.y <= h;
    }
    case ShapeKind::None: break;
  }
  return false;
}

// A point already inside the solid comes back unchanged, so a result equal to p means no
// separation.
Vec3 ClosestPoint(const Shape& s, const Vec3& p) noexcept {
  switch (s.kind) {
    case ShapeKind::Sphere: {
      Vec3 d = p - s.sphere.center;
      float l = d.Length();
      // The inside test comes first, so with a radius of zero or more the division never sees l =
      // 0. For radius 2 and a point 5 away, d is scaled by 0.4.
      return l <= s.sphere.radius ? p : s.sphere.center + d * (s.sphere.radius / l);
    }
    case ShapeKind::Capsule: {
      Vec3 c = geometry::ClosestOnSegment(s.capsule.a, s.capsule.b, p);
      Vec3 d = p - c;
      float l = d.Length();
      return l <= s.capsule.radius ? p : c + d * (s.capsule.radius / l);
    }
    case ShapeKind::Box: return geometry::ClosestOnBox(s.box, p);
    case ShapeKind::Plane: {
      float h = Vec3::Dot(p - s.plane.point, s.plane.normal);
      // Only the height above the plane is removed, which relies on a unit normal.
      return h <= 0.0f ? p : p - s.plane.normal * h;
    }
    case ShapeKind::HeightField: {
      // Straight down (or up) onto the surface, after clamping into the grid.
      Bounds b = s.field.bounds();
      // A point beside the grid is moved to its edge first, so that there is a height to sample.
      Vec3 q{Clamp(p.x, b.min.x, b.max.x), p.y, Clamp(p.z, b.min.z, b.max.z)};
      float h;
      Vec3 n;
      if (!s.field.Sample(q.x, q.z, h, n)) return p;
      // Under the surface counts as solid only within the grid: with h = 4, a point at y = 3 stays
      // and one at y = 9 drops to 4. A point beside the grid goes to the edge surface whatever its
      // height.
      if (q.x == p.x && q.z == p.z && p.y <= h) return p;
      return {q.x, h, q.z};
    }
    case ShapeKind::None: break;
  }
  return p;
}

// Compares exactly, without tolerance, so the smallest change counts and a NaN never matches. It
// compares descriptions, not solids: a capsule with its ends swapped is reported as different.
bool SameShape(const Shape& a, const Shape& b) noexcept {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case ShapeKind::Sphere: return Same(a.sphere.center, b.sphere.center) && a.sphere.radius == b.sphere.radius;
    case ShapeKind::Capsule:
      return Same(a.capsule.a, b.capsule.a) && Same(a.capsule.b, b.capsule.b) && a.capsule.radius == b.capsule.radius;
    case ShapeKind::Box:
      return Same(a.box.center, b.box.center) && Same(a.box.half, b.box.half) && Same(a.box.axis[0], b.box.axis[0]) &&
             Same(a.box.axis[1], b.box.axis[1]) && Same(a.box.axis[2], b.box.axis[2]);
    case ShapeKind::Plane: return Same(a.plane.point, b.plane.point) && Same(a.plane.normal, b.plane.normal);
    case ShapeKind::HeightField:
      return Same(a.field.origin, b.field.origin) && a.field.heights == b.field.heights &&
             a.field.countX == b.field.countX && a.field.countZ == b.field.countZ &&
             a.field.cellSize == b.field.cellSize && a.field.minHeight == b.field.minHeight &&
             a.field.maxHeight == b.field.maxHeight;
    case ShapeKind::None: return true;
  }
  return false;
}

}  // namespace platform::shapes
