// What a camera can see of a bounding sphere, and how large it looks.
#include "app/scene_view/view_culling.h"

#include <gtest/gtest.h>

namespace {

using platform::Vec3;

// A camera at the origin looking along +Z, 60 degrees high, 2:1, 720 pixels high, seeing 0.1 to 100 m.
app::SceneCamera Camera() {
  app::SceneCamera c;
  c.fieldOfView = 60;
  c.nearClip = 0.1f;
  c.farClip = 100;
  c.world = platform::Mat4::Identity();
  c.view = app::Camera3D::FromWorld(c.world, c.fieldOfView, 2.0f, c.nearClip, c.farClip);
  return c;
}

TEST(ViewCulling, SpheresOutsideAnyPlaneOfTheViewAreNotSeen) {
  const app::ViewCuller culler(Camera(), 2.0f, 720);
  const struct {
    Vec3 centre;
    float radius;
    bool visible;
  } cases[] = {
      {{0, 0, 10}, 1, true},     // straight ahead
      {{0, 0, -5}, 1, false},    // behind
      {{0, 0, -0.5f}, 1, true},  // around the camera
      {{0, 0, 150}, 1, false},   // beyond the far plane
      {{0, 0, 100.5f}, 1, true}, // reaching back over it
      {{30, 0, 10}, 1, false},   // far to the right (the view is about 11.5 m wide each side at 10 m)
      {{11, 0, 10}, 1, true},    // at the right edge
      {{0, 8, 10}, 1, false},    // above (5.8 m up at 10 m)
      {{0, -6.5f, 10}, 1, true}, // just touching the bottom
      {{0, 0, -5}, 0, true},     // no known size: always drawn
  };
  for (const auto& c : cases)
    EXPECT_EQ(culler.Visible(c.centre, c.radius), c.visible)
        << c.centre.x << ", " << c.centre.y << ", " << c.centre.z << " r " << c.radius;
}

TEST(ViewCulling, ScreenSizeFallsWithDistanceAndFollowsTheFieldOfView) {
  const app::ViewCuller culler(Camera(), 2.0f, 720);
  const float at10 = culler.ScreenRadius({0, 0, 10}, 1);
  EXPECT_NEAR(at10, 360.0f / 10.0f / 0.57735f, 0.5f);
  EXPECT_NEAR(culler.ScreenRadius({0, 0, 20}, 1), at10 / 2, 0.01f);
  app::SceneCamera zoomed = Camera();
  zoomed.fieldOfView = 6;
  const app::ViewCuller scope(zoomed, 2.0f, 720);
  EXPECT_GT(scope.ScreenRadius({0, 0, 10}, 1), 9.0f * at10) << "a scope makes far things large";
  EXPECT_GT(culler.ScreenRadius({0, 0, 0.5f}, 1), 1e6f) << "inside it";
}

}  // namespace
