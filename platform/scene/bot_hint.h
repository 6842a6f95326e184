#pragma once
// BotHint: a note in a level's content for the autoplay bot, naming a special shot the level needs (a
// rope knot to cut, a fuel tank to hit) before, or instead of, its animals. Placed on an object of the
// level (it counts while that object is active), it names what to shoot and where on it to aim. The bot
// reads these fields as it reads the rest of the scene; it still acts only through the input layer.
// A hint is done once its target is gone, switched off or re-tagged as dead ("IgnoreTagThis"), or after
// `shots` shots at it when that is above 0.
// It lives in the engine layer so that the bot, a front-end part, reads it without reaching into the game.
// Relies on: nothing at run time (pure designer data). Never: changes the game; the game never reads it.
#include <cstdint>

#include "platform/core/vec.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace platform {

class BotHint final : public Behaviour {
 public:
  Ref<SceneObject> target;  // what to shoot; this object when unset
  Vec3 aimOffset;           // world units from the target's centre, in its own axes
  int32_t order = 0;        // lower first, among the level's active hints
  int32_t shots = 0;        // shots after which the bot gives up on it; 0: until done

  // The object to shoot: `target` (null once it is gone), or the hint's own object when none is named.
  [[nodiscard]] SceneObject* Target() const noexcept;

  static void Describe(TypeBuilder<BotHint>& t);
};

}  // namespace platform
