/*
 * Hiding is asked for again each frame and no state is kept, so releasing the button needs no undo
 * step.
 */
#include "game/weapon/mouse_lock.h"

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/scene/reflect.h"

namespace game {

void MouseLock::Update() {
  platform::Input& input = platform::Engine::Current().input();
  // The empty test comes first, so GetButton is not asked about an empty name.
  if (whileButtonHeld.empty() || input.GetButton(whileButtonHeld)) input.HideCursorThisFrame();
}

void MouseLock::Describe(platform::TypeBuilder<MouseLock>& t) { t.Field("whileButtonHeld", &MouseLock::whileButtonHeld); }

}  // namespace game
