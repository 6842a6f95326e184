/*
 * Turns a local centre and radius into the world-space sphere that BuildShape returns, and packs
 * the same four numbers as its shape fields.
 */
#include "platform/physics/sphere_collider.h"

#include <cmath>

#include "platform/scene/reflect.h"

namespace platform {

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
  t.Inherits<Collider>();
  t.Field("center", &SphereCollider::center);
  t.Field("radius", &SphereCollider::radius);
}

bool SphereCollider::PackShapeFields(ShapeFields& out) const noexcept {
  out.Pack({center.x, center.y, center.z, radius});
  return true;
}

Shape SphereCollider::BuildShape(const Mat4& m) const {
  // A NaN or infinite radius gives kind None; a negative one becomes 0.
  if (!std::isfinite(radius)) return {};
  return Shape::Of(Sphere{m.MultiplyPoint3x4(center), std::fmax(radius, 0.0f) * detail::MaxColumnScale(m)});
}

}  // namespace platform
