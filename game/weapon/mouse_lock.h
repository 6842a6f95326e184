#pragma once
// MouseLock: hides the system pointer every frame it runs. `whileButtonHeld` names a virtual button (the
// look pad's "RightTouchPad"): then the pointer hides only while that button is held, so on a desktop
// the pointer vanishes while the player drags the view and comes back to press the buttons. Empty: always.
// Relies on: the input's pointer request (the front end hides the pointer). Phones have no pointer.
#include <string>

#include "platform/scene/behaviour.h"

namespace game {

class MouseLock final : public platform::Behaviour {
 public:
  std::string whileButtonHeld;

  void Update() override;

  static void Describe(platform::TypeBuilder<MouseLock>& t);
};

}  // namespace game
