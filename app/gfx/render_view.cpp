// Camera set-up from a world matrix.
#include "app/gfx/render_view.h"

namespace app {

using platform::Mat4;
using platform::Vec3;

// Builds a camera from its object's world matrix, flipping Z after the inverse because the object
// looks along +Z and GL view space along -Z. An aspect of zero or less becomes 1.
Camera3D Camera3D::FromWorld(const Mat4& cameraToWorld, float fovYDegrees, float aspect, float nearMetres,
                             float farMetres) {
  Camera3D c;
  c.view = Mat4::Scale({1, 1, -1}) * cameraToWorld.Inverse();
  c.projection = Mat4::Perspective(fovYDegrees, aspect > 0.0f ? aspect : 1.0f, nearMetres, farMetres);
  c.position = cameraToWorld.GetPosition();
  c.right = cameraToWorld.MultiplyVector({1, 0, 0}).Normalized();
  c.up = cameraToWorld.MultiplyVector({0, 1, 0}).Normalized();
  c.forward = cameraToWorld.MultiplyVector({0, 0, 1}).Normalized();
  return c;
}

}  // namespace app
