#pragma once
// SphereCollider: a ball around `center` (in the object's local space). The radius grows with the
// largest of the object's world scale factors.
#include "platform/physics/collider.h"

namespace platform {

class SphereCollider final : public Collider {
 public:
  Vec3 center{};        // local units
  float radius = 0.5f;  // local units, >= 0

  static void Describe(TypeBuilder<SphereCollider>& t);

 protected:
  [[nodiscard]] Shape BuildShape(const Mat4& localToWorld) const override;
  [[nodiscard]] bool PackShapeFields(ShapeFields& out) const noexcept override;
};

}  // namespace platform
