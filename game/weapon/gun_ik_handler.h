#pragma once
// GunIKHandler: the arms' stance. Half a second after it is enabled it decides whether the level is
// played standing (the level record says standing or walking, or a boat ride is next) or kneeling, sets
// the arms' animator integer "AnimType" (1 standing, 0 kneeling), places the arms at the matching
// position and blends the two arm-pose rigs to that stance.
// Relies on: the level controller's current level record, the preferences store ("NextBoat"), the
// Animator and ArmPoseRig components. Never: changes the level or the rifle.
#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace platform {
class Animator;
class ArmPoseRig;
}  // namespace platform

namespace game {

class GunIKHandler final : public platform::Behaviour {
 public:
  platform::Ref<platform::Animator> animator;
  std::string standAnim;   // kept for content
  std::string kneelAnim;   // kept for content
  platform::Ref<platform::SceneObject> standPos;
  platform::Ref<platform::SceneObject> kneelingPos;
  platform::Ref<platform::ArmPoseRig> standRig;
  platform::Ref<platform::ArmPoseRig> kneelingRig;

  void OnEnable() override;
  // Applies the stance of the current level.
  void StartLate();

  static void Describe(platform::TypeBuilder<GunIKHandler>& t);
};

}  // namespace game
