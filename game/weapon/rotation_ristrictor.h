#pragma once
// RotationRistrictor: follows another object's world position and Euler angles every frame, except on
// the locked axes, which keep the values this object had at start.
// Relies on: nothing but Transforms. Never: moves the object it copies.
#include "platform/core/vec.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace game {

class RotationRistrictor final : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> objToCopy;
  bool xPos = false, yPos = false, zPos = false;  // lock this position axis at its start value
  bool xRot = false, yRot = false, zRot = false;  // lock this Euler angle at its start value
  platform::Vec3 oriPosition;  // world position at start
  platform::Vec3 oriRotation;  // world Euler angles at start, degrees

  void Start() override;
  void Update() override;

  static void Describe(platform::TypeBuilder<RotationRistrictor>& t);
};

}  // namespace game
