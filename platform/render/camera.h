#pragma once
// Camera: a view the front end draws. Several may be enabled at once (the rifle's own view camera over
// the world camera, cut-away cameras); they draw in ascending `depth`. Headless, cameras only hold state.
#include "platform/scene/behaviour.h"

namespace platform {

class Camera final : public Behaviour {
 public:
  enum class Clear { Sky, DepthOnly };

  float fieldOfView = 60.0f;   // vertical, degrees
  float nearClipPlane = 0.1f;  // world units
  float farClipPlane = 1000.0f;
  float depth = 0.0f;          // draw order: lower first
  Clear clearFlags = Clear::Sky;
  uint32_t cullingMask = 0xFFFFFFFFu;  // layers this camera draws

  // The first enabled camera tagged "MainCamera", else the first enabled camera; null when none.
  [[nodiscard]] static Camera* main();

  static void Describe(TypeBuilder<Camera>& t);
};

}  // namespace platform
