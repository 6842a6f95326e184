/*
 * Builds a world-space oriented box from the local centre, the size and the object's matrix, and
 * packs those same six local numbers for the base class.
 */
#include "platform/physics/box_collider.h"

#include <cmath>

#include "platform/scene/reflect.h"

namespace platform {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
  t.Inherits<Collider>();
  t.Field("center", &BoxCollider::center);
  t.Field("size", &BoxCollider::size);
}

bool BoxCollider::PackShapeFields(ShapeFields& out) const noexcept {
  out.Pack({center.x, center.y, center.z, size.x, size.y, size.z});
  return true;
}

Shape BoxCollider::BuildShape(const Mat4& m) const {
  Box b;
  b.center = m.MultiplyPoint3x4(center);
  Vec3 scale = detail::ColumnScales(m);
  for (int i = 0; i < 3; ++i) {
    // An infinite or NaN size gives a default Shape instead of a box.
    if (!std::isfinite(size[i])) return {};
    b.axis[i] = detail::ColumnAxis(m, i);
    // Size -3 at scale 2 gives a half extent of 3.
    b.half[i] = std::fabs(size[i]) * 0.5f * scale[i];
  }
  return Shape::Of(b);
}

}  // namespace platform
