#pragma once
// PlayerRotate: walking with the on-screen joystick on levels played on foot. Each frame the stick's
// vertical value pushes the player along this object's forward axis and its horizontal value along its
// right axis (at most moveSpeed units per second, world space, no collision). The bullet camera takes
// its starting orientation from this object.
// Relies on: the HUD's movement joystick (taken at start when not set). Never: turns anything.
#include "platform/core/vec.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace platform {
class Joystick;
}

namespace game {

class PlayerRotate final : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> Player;  // the rig that walks
  platform::Ref<platform::Joystick> joystick;    // the movement stick
  float moveSpeed = 5.0f;                        // units per second
  platform::Vec3 moveDirection;                  // this frame's walk, length 0..1

  void Start() override;
  void Update() override;

  static void Describe(platform::TypeBuilder<PlayerRotate>& t);
};

}  // namespace game
