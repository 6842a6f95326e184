/*
 * Shows or hides the HUD's drive buttons as colliders with the drivable tag enter and leave; the
 * HUD is looked up on each event, and without one nothing happens.
 */
#include "game/weapon/fps_collision.h"

#include "game/hud/ui_controller.h"
#include "platform/physics/collider.h"
#include "platform/scene/reflect.h"

namespace game {

void FPSCollision::OnTriggerEnter(platform::Collider& other) {
  if (other.CompareTag(kDrivableTag)) ShowDriveButtons(true);
}

void FPSCollision::OnTriggerExit(platform::Collider& other) {
  if (other.CompareTag(kDrivableTag)) ShowDriveButtons(false);
}

void FPSCollision::ShowDriveButtons(bool show) {
  platform::SceneObject* hudObject = UIController.Get();
  // The member UIController hides the class of that name here, hence the game:: prefix.
  auto* hud = hudObject ? hudObject->GetComponent<game::UIController>() : nullptr;
  if (hud && hud->DriveMobUI) hud->DriveMobUI->SetActive(show);
}

void FPSCollision::Describe(platform::TypeBuilder<FPSCollision>& t) {
  t.Field("UIController", &FPSCollision::UIController);
}

}  // namespace game
