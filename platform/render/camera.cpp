/*
 * Picks the camera that stands as the main one in a single walk over the scenes' cameras, and
 * describes Camera's fields and clear modes to the reflection layer.
 */
#include "platform/render/camera.h"

#include "platform/engine/engine.h"
#include "platform/scene/reflect.h"

namespace platform {

template <>
struct EnumNames<Camera::Clear> {
  // Same order as Camera::Clear: Sky is 0, DepthOnly is 1.
  static inline const std::vector<std::string> names = {"Sky", "DepthOnly"};
};

Camera* Camera::main() {
  // Asked every frame by the HUD: the list of cameras is remembered until the object tree changes.
  Camera* found = nullptr;
  Camera* fallback = nullptr;
  Engine::Current().scenes().ForEachRememberedOfType<Camera>([&](Camera* c) {
    if (!c->isActiveAndEnabled()) return true;
    if (c->CompareTag("MainCamera")) {
      found = c;
      return false;
    }
    // Keeps the first enabled camera but walks on, since a tagged one may still follow.
    if (!fallback) fallback = c;
    return true;
  });
  return found ? found : fallback;
}

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("cullingMask", &Camera::cullingMask);
}

}  // namespace platform
