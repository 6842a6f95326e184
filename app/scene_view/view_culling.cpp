// Sphere against view volume.
#include "app/scene_view/view_culling.h"

#include <algorithm>
#include <cmath>

namespace app {

using platform::Vec3;

// Tests bounding spheres against a camera's view volume and estimates their size on screen. The
// half angles' sines and cosines are worked out once here, so that each test needs only dot
// products. A changed field of view, aspect or window height therefore needs a new ViewCuller.
ViewCuller::ViewCuller(const SceneCamera& camera, float aspect, int heightPx)
    : eye_(camera.view.position), right_(camera.view.right), up_(camera.view.up), forward_(camera.view.forward),
      near_(camera.nearClip), far_(camera.farClip) {
  const float tanV = std::tan(0.5f * camera.fieldOfView * 0.0174532925f);
  const float tanH = tanV * (aspect > 0.0f ? aspect : 1.0f);
  const float halfV = std::atan(tanV), halfH = std::atan(tanH);
  cosV_ = std::cos(halfV);
  sinV_ = std::sin(halfV);
  cosH_ = std::cos(halfH);
  sinH_ = std::sin(halfH);
  pixelsPerUnitAtOne_ = 0.5f * static_cast<float>(std::max(heightPx, 1)) / std::max(tanV, 1e-6f);
}

bool ViewCuller::Visible(const Vec3& centre, float radius) const noexcept {
  // A sphere without a size is never culled.
  if (radius <= 0.0f) return true;
  const Vec3 v = centre - eye_;
  const float z = Vec3::Dot(v, forward_), x = Vec3::Dot(v, right_), y = Vec3::Dot(v, up_);
  if (z + radius < near_ || z - radius > far_) return false;
  // Distance outside each side plane (its normal points out of the view).
  if (x * cosH_ - z * sinH_ > radius || -x * cosH_ - z * sinH_ > radius) return false;
  if (y * cosV_ - z * sinV_ > radius || -y * cosV_ - z * sinV_ > radius) return false;
  return true;
}

float ViewCuller::ScreenRadius(const Vec3& centre, float radius) const noexcept {
  const float z = Vec3::Dot(centre - eye_, forward_);
  // The sphere reaches the eye's plane or lies behind it; a huge size avoids dividing by a z near
  // zero.
  if (z <= radius) return 1e9f;
  return radius / z * pixelsPerUnitAtOne_;
}

}  // namespace app
