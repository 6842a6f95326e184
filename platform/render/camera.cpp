#include "platform/render/camera.h"

#include "platform/engine/engine.h"
#include "platform/scene/reflect.h"

namespace platform {

template <>
struct EnumNames<Camera::Clear> {
  static inline const std::vector<std::string> names = {"Sky", "DepthOnly"};
};

Camera* Camera::main() {
  Camera* fallback = nullptr;
  for (Camera* c : Engine::Current().scenes().FindObjectsOfType<Camera>()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->CompareTag("MainCamera")) return c;
    if (!fallback) fallback = c;
  }
  return fallback;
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
