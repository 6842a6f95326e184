#pragma once
// FPSCollision: on the player rig. Walking into a trigger tagged "Mobile" (a vehicle the player may
// drive) shows the HUD's drive button group; walking out hides it again.
// Relies on: the physics trigger events and the HUD controller's DriveMobUI. Never: starts the drive.
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace game {

class FPSCollision final : public platform::Behaviour {
 public:
  static constexpr const char* kDrivableTag = "Mobile";

  platform::Ref<platform::SceneObject> UIController;  // the object carrying the HUD controller

  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  static void Describe(platform::TypeBuilder<FPSCollision>& t);

 private:
  void ShowDriveButtons(bool show);
};

}  // namespace game
