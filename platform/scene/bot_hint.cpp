/*
 * Registers the hint's fields for content loading and resolves its target, using its own object
 * only if none was assigned.
 */
#include "platform/scene/bot_hint.h"

#include "platform/scene/reflect.h"

namespace platform {

SceneObject* BotHint::Target() const noexcept {
  return target.WasAssigned() ? target.Get() : &gameObject();
}

void BotHint::Describe(TypeBuilder<BotHint>& t) {
  t.Field("target", &BotHint::target)
      .Field("aimOffset", &BotHint::aimOffset)
      .Field("order", &BotHint::order)
      .Field("shots", &BotHint::shots);
}

}  // namespace platform
