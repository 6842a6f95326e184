#include "game/core/bot_hint.h"

#include "platform/scene/reflect.h"

namespace game {

platform::SceneObject* BotHint::Target() const noexcept {
  if (platform::SceneObject* t = target.Get()) return t;
  return &gameObject();
}

void BotHint::Describe(platform::TypeBuilder<BotHint>& t) {
  t.Field("target", &BotHint::target)
      .Field("aimOffset", &BotHint::aimOffset)
      .Field("order", &BotHint::order)
      .Field("shots", &BotHint::shots);
}

}  // namespace game
