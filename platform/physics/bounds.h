#pragma once
// Bounds: an axis-aligned box in world space (min and max corners), as colliders report their extent
// and the broad phase stores it. Pure value type; no state beyond its corners.
#include <limits>
#include <utility>  // std::swap

#include "platform/core/vec.h"

namespace platform {
namespace detail {
// Plain minimum and maximum: the broad phase calls these millions of times and the library versions
// (which handle NaN) are not inlined.
[[nodiscard]] constexpr Vec3 MinOf(const Vec3& a, const Vec3& b) noexcept {
  return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}
[[nodiscard]] constexpr Vec3 MaxOf(const Vec3& a, const Vec3& b) noexcept {
  return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
}
}  // namespace detail

struct Bounds {
  Vec3 min{}, max{};

  [[nodiscard]] static Bounds FromCenterSize(const Vec3& center, const Vec3& size) noexcept {
    Vec3 h = size * 0.5f;
    return {center - h, center + h};
  }
  // A box that contains nothing; Encapsulate grows it.
  [[nodiscard]] static Bounds Empty() noexcept {
    constexpr float inf = std::numeric_limits<float>::infinity();
    return {{inf, inf, inf}, {-inf, -inf, -inf}};
  }

  [[nodiscard]] Vec3 center() const noexcept { return (min + max) * 0.5f; }
  [[nodiscard]] Vec3 size() const noexcept { return max - min; }
  [[nodiscard]] Vec3 extents() const noexcept { return (max - min) * 0.5f; }
  [[nodiscard]] bool IsEmpty() const noexcept { return min.x > max.x || min.y > max.y || min.z > max.z; }

  [[nodiscard]] bool Contains(const Vec3& p) const noexcept {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
  }
  [[nodiscard]] bool Contains(const Bounds& b) const noexcept {
    return b.min.x >= min.x && b.min.y >= min.y && b.min.z >= min.z && b.max.x <= max.x && b.max.y <= max.y &&
           b.max.z <= max.z;
  }
  [[nodiscard]] bool Intersects(const Bounds& b) const noexcept {
    return min.x <= b.max.x && max.x >= b.min.x && min.y <= b.max.y && max.y >= b.min.y && min.z <= b.max.z &&
           max.z >= b.min.z;
  }
  // The point of the box nearest to p (p itself when inside).
  [[nodiscard]] Vec3 ClosestPoint(const Vec3& p) const noexcept {
    return {Clamp(p.x, min.x, max.x), Clamp(p.y, min.y, max.y), Clamp(p.z, min.z, max.z)};
  }
  void Encapsulate(const Vec3& p) noexcept {
    min = detail::MinOf(min, p);
    max = detail::MaxOf(max, p);
  }
  void Encapsulate(const Bounds& b) noexcept {
    min = detail::MinOf(min, b.min);
    max = detail::MaxOf(max, b.max);
  }
  void Expand(float amount) noexcept {
    min -= Vec3{amount, amount, amount};
    max += Vec3{amount, amount, amount};
  }
  [[nodiscard]] static Bounds Union(const Bounds& a, const Bounds& b) noexcept {
    return {detail::MinOf(a.min, b.min), detail::MaxOf(a.max, b.max)};
  }
  // Half the surface area: the broad phase's cost measure.
  [[nodiscard]] float HalfArea() const noexcept {
    Vec3 s = max - min;
    return s.x * s.y + s.y * s.z + s.z * s.x;
  }
  // Slab test of the ray origin + t·dir, t in [0, maxT]; on a hit `tEnter` is where it enters (0 when the
  // origin is inside). `invDir` is 1/dir per axis (infinite where dir is 0).
  [[nodiscard]] bool IntersectRay(const Vec3& origin, const Vec3& invDir, float maxT, float& tEnter) const noexcept;
};

inline bool Bounds::IntersectRay(const Vec3& o, const Vec3& inv, float maxT, float& tEnter) const noexcept {
  // Written out per axis: the broad phase runs this for every node a ray passes. A NaN (0 × inf, a ray
  // lying in a slab's face) fails every comparison and so leaves the interval as it was.
  float t0 = 0.0f, t1 = maxT;
  auto axis = [&](float lo, float hi, float org, float iv) {
    float a = (lo - org) * iv, b = (hi - org) * iv;
    if (a > b) std::swap(a, b);
    if (a > t0) t0 = a;
    if (b < t1) t1 = b;
  };
  axis(min.x, max.x, o.x, inv.x);
  axis(min.y, max.y, o.y, inv.y);
  axis(min.z, max.z, o.z, inv.z);
  if (t0 > t1) return false;
  tEnter = t0;
  return true;
}

}  // namespace platform
