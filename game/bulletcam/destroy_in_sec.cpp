/*
 * Schedules the removal of its own object once, on start, and keeps no state.
 */
#include "game/bulletcam/destroy_in_sec.h"

#include "platform/scene/reflect.h"
#include "platform/scene/scene_manager.h"

namespace game {

void DestroyInSec::Start() { manager().Destroy(&gameObject(), kLifetimeSeconds); }

void DestroyInSec::Describe(platform::TypeBuilder<DestroyInSec>&) {}

}  // namespace game
