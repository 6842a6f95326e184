/*
 * Builds a half-space from an object's matrix: the position gives a point on it, column 1 the
 * normal.
 */
#include "platform/physics/plane_collider.h"

#include "platform/scene/reflect.h"

namespace platform {

void PlaneCollider::Describe(TypeBuilder<PlaneCollider>& t) { t.Inherits<Collider>(); }

bool PlaneCollider::PackShapeFields(ShapeFields& out) const noexcept {
  (void)out;
  // No fields to pack.
  return true;
}

Shape PlaneCollider::BuildShape(const Mat4& m) const {
  return Shape::Of(Plane{m.GetPosition(), detail::ColumnAxis(m, 1)});
}

}  // namespace platform
