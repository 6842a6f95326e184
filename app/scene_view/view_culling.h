#pragma once
// What a camera can see of a bounding sphere: whether it lies inside the view (the four sides, the near
// and the far plane) and how large it looks, in pixels of radius, so that the renderer can skip what is
// off screen or smaller than a pixel and draw coarse meshes for what is small. Pure geometry; no GL.
#include "app/scene_view/scene_collector.h"

namespace app {

class ViewCuller {
 public:
  // For a camera drawn `heightPx` pixels high with the aspect ratio it was collected with.
  ViewCuller(const SceneCamera& camera, float aspect, int heightPx);

  // Whether a sphere (world metres) touches the view. A radius of 0 or less means unknown: always visible.
  [[nodiscard]] bool Visible(const platform::Vec3& centre, float radius) const noexcept;
  // Its radius on screen, pixels (large when the camera is inside it).
  [[nodiscard]] float ScreenRadius(const platform::Vec3& centre, float radius) const noexcept;

 private:
  platform::Vec3 eye_, right_, up_, forward_;
  float near_ = 0.1f, far_ = 1000.0f;
  float cosH_ = 1, sinH_ = 0, cosV_ = 1, sinV_ = 0;  // half-angles of the view
  float pixelsPerUnitAtOne_ = 1.0f;                  // pixels per metre at one metre ahead
};

}  // namespace app
