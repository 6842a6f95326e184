#include "platform/anim/register_anim.h"

#include "platform/anim/animator.h"
#include "platform/anim/legacy_animation.h"
#include "platform/anim/timeline_player.h"
#include "platform/scene/type_registry.h"

namespace platform {

void RegisterAnimComponents() {
  TypeRegistry& registry = TypeRegistry::Global();
  registry.Register<Animator>("Animator");
  // The game knows the clip player by the name it has in the engine it was written for.
  registry.Register<LegacyAnimation>("Animation");
  registry.Register<TimelinePlayer>("TimelinePlayer");
}

}  // namespace platform
