#pragma once
// CapsuleCollider: a cylinder with round ends along one local axis (`direction` 0 = X, 1 = Y, 2 = Z),
// `height` end to end including the ends. A height below twice the radius makes it a sphere.
#include "platform/physics/collider.h"

namespace platform {

class CapsuleCollider final : public Collider {
 public:
  Vec3 center{};        // local units
  float radius = 0.5f;  // local units, >= 0
  float height = 2.0f;  // local units, tip to tip
  int direction = 1;    // 0, 1 or 2: the local axis it lies along (others read as 1)

  static void Describe(TypeBuilder<CapsuleCollider>& t);

 protected:
  [[nodiscard]] Shape BuildShape(const Mat4& localToWorld) const override;
  [[nodiscard]] bool PackShapeFields(ShapeFields& out) const noexcept override;
};

namespace detail {
// A capsule along local `axis` for a world matrix (shared with the character controller).
[[nodiscard]] Shape CapsuleShape(const Mat4& m, const Vec3& center, float radius, float height, int axis);
}

}  // namespace platform
