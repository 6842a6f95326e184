#pragma once
// completecall: a level's own end trigger. Put on an object of a level (a cutscene's last shot, a reached
// destination) and shown by that level's content: each time it is shown it hides `ui` and starts the level
// controller's win sequence "LevelComplete" with `timer` seconds of delay.
// Relies on: GameManager::instance. Never: counts kills or decides anything else.
#include <cstdint>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace game {

class completecall final : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> ui;  // hidden when the level ends this way
  int32_t timer = 3;                        // seconds of scaled time before the win shows

  void OnEnable() override;
  static void Describe(platform::TypeBuilder<completecall>& t);
};

}  // namespace game
