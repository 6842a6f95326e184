#include "game/register_components.h"

#include "game/core/demo/register_demo.h"
#include "platform/engine/register_engine_components.h"
#include "platform/scene/reflect.h"

namespace game {

void RegisterGameComponents() {
  platform::RegisterEngineComponents();
  // Game subsystems add their classes here as they land.
  RegisterDemoComponents();
}

}  // namespace game
