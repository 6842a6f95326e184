#pragma once
// CurvePath: the four control points of a cubic Bezier curve along which the bullet camera rides. The
// points are children of the bullet template, so the curve travels with the bullet; they are read in
// world space when the camera samples the curve. CubicBezier is the curve itself, shared by the bullet
// and its camera.
// Relies on: the scene layer for the points' positions. Never: moves anything.
#include "platform/core/vec.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace platform {
template <class S>
class StructBuilder;
}

namespace game {

// B(t) = (1 - t)^3 p0 + 3 (1 - t)^2 t p1 + 3 (1 - t) t^2 p2 + t^3 p3, for t in 0..1.
[[nodiscard]] platform::Vec3 CubicBezier(float t, const platform::Vec3& p0, const platform::Vec3& p1,
                                         const platform::Vec3& p2, const platform::Vec3& p3) noexcept;

struct CurvePath {
  platform::Ref<platform::SceneObject> startPoint;
  platform::Ref<platform::SceneObject> curvePoint1;
  platform::Ref<platform::SceneObject> curvePoint2;
  platform::Ref<platform::SceneObject> endPoint;

  // All four points are there.
  [[nodiscard]] bool IsComplete() const noexcept { return startPoint && curvePoint1 && curvePoint2 && endPoint; }
  // The curve's point at t (0..1, clamped) over the points' world positions; the origin when a point
  // is missing.
  [[nodiscard]] platform::Vec3 PointAt(float t) const;

  static void Describe(platform::StructBuilder<CurvePath>& b);
};

}  // namespace game
