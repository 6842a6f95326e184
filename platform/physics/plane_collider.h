#pragma once
// PlaneCollider: flat ground without end through the object's position, facing the object's up
// direction; everything below it is solid. The cheap ground for levels without terrain.
#include "platform/physics/collider.h"

namespace platform {

class PlaneCollider final : public Collider {
 public:
  static void Describe(TypeBuilder<PlaneCollider>& t);

 protected:
  [[nodiscard]] Shape BuildShape(const Mat4& localToWorld) const override;
  [[nodiscard]] bool PackShapeFields(ShapeFields& out) const noexcept override;
};

}  // namespace platform
