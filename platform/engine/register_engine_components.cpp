#include "platform/engine/register_engine_components.h"

#include "platform/scene/reflect.h"

namespace platform {

void RegisterEngineComponents() {
  // Each engine subsystem adds its classes here as it lands.
}

}  // namespace platform
