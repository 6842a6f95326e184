#pragma once
// Controls around the ride vehicles.
//   carenter              while a door ("Door"-tagged collider) stays inside its volume, the enter-vehicle
//                         button `car_enterBut` shows; when it leaves, the button hides
//   SnowMobileController  a keyboard test driver: on the frame a key goes down it pushes a rigid body with
//                         `force`: "s" its own body backward, "w" the nearest body at or above it forward,
//                         "a" that body to the right, "d" that body to the left
// Relies on: the engine's input and Rigidbody. Never: reads touches (test driving is for the keyboard).
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace game {

class carenter final : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> car_enterBut;

  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  static void Describe(platform::TypeBuilder<carenter>& t);
};

class SnowMobileController final : public platform::Behaviour {
 public:
  float force = 20.0f;  // newtons (mass × units/s²) over the next physics step

  void Update() override;

  static void Describe(platform::TypeBuilder<SnowMobileController>& t);
};

}  // namespace game
