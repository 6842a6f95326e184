/*
 * Supplies the object a hint points at.
 */
#include "game/core/bot_hint.h"

#include "platform/scene/reflect.h"

namespace game {

platform::SceneObject* BotHint::Target() const noexcept {
  // An assigned target is returned even if Get() yields null; the own object stands in only when
  // none was assigned.
  return target.WasAssigned() ? target.Get() : &gameObject();
}

void BotHint::Describe(platform::TypeBuilder<BotHint>& t) {
  t.Field("target", &BotHint::target)
      .Field("aimOffset", &BotHint::aimOffset)
      .Field("order", &BotHint::order)
      .Field("shots", &BotHint::shots);
}

}  // namespace game
