#pragma once
// BoxCollider: a box of `size` around `center`, turned and scaled with the object.
#include "platform/physics/collider.h"

namespace platform {

class BoxCollider final : public Collider {
 public:
  Vec3 center{};           // local units
  Vec3 size{1, 1, 1};      // local units, each >= 0

  static void Describe(TypeBuilder<BoxCollider>& t);

 protected:
  [[nodiscard]] Shape BuildShape(const Mat4& localToWorld) const override;
  [[nodiscard]] bool PackShapeFields(ShapeFields& out) const noexcept override;
};

}  // namespace platform
