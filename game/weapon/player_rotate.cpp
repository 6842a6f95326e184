/*
 * Start finds a stick and Update turns its two axes into a world-space step for Player. Without a
 * stick or a Player, Update does nothing.
 */
#include "game/weapon/player_rotate.h"

#include "game/hud/ui_controller.h"
#include "platform/engine/engine.h"
#include "platform/scene/reflect.h"
#include "platform/ui/touch_input.h"

namespace game {

void PlayerRotate::Start() {
  // A stick set in content wins over the HUD's.
  if (joystick || !UIController::instance) return;
  if (platform::SceneObject* stick = UIController::instance->joystick.Get())
    joystick = stick->GetComponentInChildren<platform::Joystick>(true);
}

void PlayerRotate::Update() {
  if (!joystick || !Player) return;
  moveDirection = transform().forward() * joystick->vertical() + transform().right() * joystick->horizontal();
  // A full diagonal (1, 1) has length 1.41 and is cut to 1; shorter pushes stay as they are, so
  // half a push walks at half speed.
  if (moveDirection.Length() > 1.0f) moveDirection = moveDirection.Normalized();
  const float dt = engine()->clock().deltaTime();
  Player->transform().Translate(moveDirection * moveSpeed * dt, platform::Transform::Space::World);
}

void PlayerRotate::Describe(platform::TypeBuilder<PlayerRotate>& t) {
  t.Field("Player", &PlayerRotate::Player)
      .Field("joystick", &PlayerRotate::joystick)
      .Field("moveSpeed", &PlayerRotate::moveSpeed);
}

}  // namespace game
