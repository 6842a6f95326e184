/*
 * Builds a world-space capsule, a segment with a radius, from local fields and a matrix; the
 * collider passes its own fields to the free function that does the work.
 */
#include "platform/physics/capsule_collider.h"

#include <cmath>

#include "platform/scene/reflect.h"

namespace platform {

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
  t.Inherits<Collider>();
  t.Field("center", &CapsuleCollider::center);
  t.Field("radius", &CapsuleCollider::radius);
  t.Field("height", &CapsuleCollider::height);
  t.Field("direction", &CapsuleCollider::direction);
}

bool CapsuleCollider::PackShapeFields(ShapeFields& out) const noexcept {
  out.Pack({center.x, center.y, center.z, radius, height, static_cast<float>(direction)});
  return true;
}

Shape CapsuleCollider::BuildShape(const Mat4& m) const {
  return detail::CapsuleShape(m, center, radius, height, direction);
}

namespace detail {

Shape CapsuleShape(const Mat4& m, const Vec3& center, float radius, float height, int axis) {
  if (!std::isfinite(radius) || !std::isfinite(height)) return {};
  // An axis other than 0, 1 or 2 falls back to y.
  if (axis < 0 || axis > 2) axis = 1;
  Vec3 scale = ColumnScales(m);
  const int o1 = (axis + 1) % 3, o2 = (axis + 2) % 3;
  float r = std::fmax(radius, 0.0f) * std::fmax(scale[o1], scale[o2]);
  // Height includes both round caps. At scale 1, radius 0.5 and height 2 leave a half segment of
  // 0.5; height 0.8 leaves 0, so both ends meet and the shape is a sphere.
  float halfSegment = std::fmax(0.0f, std::fabs(height) * 0.5f * scale[axis] - r);
  Vec3 c = m.MultiplyPoint3x4(center);
  Vec3 dir = ColumnAxis(m, axis);
  return Shape::Of(Capsule{c - dir * halfSegment, c + dir * halfSegment, r});
}

}  // namespace detail
}  // namespace platform
