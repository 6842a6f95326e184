#include "platform/engine/register_engine_components.h"

#include "platform/render/register_render.h"

namespace platform {

void RegisterEngineComponents() {
  RegisterRenderComponents();
}

}  // namespace platform
