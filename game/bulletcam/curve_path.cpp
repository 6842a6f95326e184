/*
 * Evaluates the bullet camera's curve: PointAt reads the four control objects' current positions
 * and passes them to CubicBezier, which is plain arithmetic without scene access.
 */
#include "game/bulletcam/curve_path.h"

#include "platform/core/mathf.h"
#include "platform/scene/reflect.h"

namespace game {

platform::Vec3 CubicBezier(float t, const platform::Vec3& p0, const platform::Vec3& p1, const platform::Vec3& p2,
                           const platform::Vec3& p3) noexcept {
  // The weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
  const float u = 1.0f - t;
  return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

platform::Vec3 CurvePath::PointAt(float t) const {
  // This check must precede the dereferences below.
  if (!IsComplete()) return {};
  return CubicBezier(platform::Clamp01(t), startPoint->transform().position(), curvePoint1->transform().position(),
                     curvePoint2->transform().position(), endPoint->transform().position());
}

void CurvePath::Describe(platform::StructBuilder<CurvePath>& b) {
  b.Field("startPoint", &CurvePath::startPoint)
      .Field("curvePoint1", &CurvePath::curvePoint1)
      .Field("curvePoint2", &CurvePath::curvePoint2)
      .Field("endPoint", &CurvePath::endPoint);
}

}  // namespace game
