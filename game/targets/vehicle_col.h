#pragma once
// Vehicles of the mission levels.
//
// VehicleCol (on a vehicle with a rigid body) reacts to the volumes it drives into:
//   an animal's zone ("Animal")      the animal stops and strikes; the level fails (1 s); this object hides
//   "path" or "running"              this object hides; the herd (`animalsrun`) bolts: animalMove off, carmove on
//   a "Car"                          this object hides; the car's box collider goes off
//   "tire"                           the ending camera shows, "Player" and "InGameUI" hide, 2 s later the
//                                    alert "You have Failed to hit the Tire!", and the level fails (2 s)
//   "Boundary"                       the level fails (2 s)
//   staying in "Destination"         below 2 units/s and not yet kinematic: the level is won (2 s), the
//                                    body turns kinematic (so it wins once)
// CarMove drives its car forward at `speed` units/s; reaching the object named "Escape" fails the level.
// EnemyEscape (a volume on the car's way) speeds a "Car" to 5 units/s and removes itself.
// Relies on: EnemyDeath, carmove, animalMove, Rigidbody, the mission end helpers.
// Never: steers (CarMove drives straight along its own forward axis).
#include <cstdint>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace game {

class GameManager;
class UIController;

class VehicleCol final : public platform::Behaviour {
 public:
  static constexpr float kArriveSpeed = 2.0f;  // units/s: slower than this in "Destination" wins
  static constexpr const char* kTireText = "You have Failed to hit the Tire!";

  platform::Ref<platform::SceneObject> police;
  platform::Ref<platform::SceneObject> endingcamera;
  std::vector<platform::Ref<platform::SceneObject>> animalsrun;
  platform::Ref<platform::SceneObject> failedtext;
  platform::Ref<GameManager> gm;
  platform::Ref<UIController> uc;

  void Start() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerStay(platform::Collider& other) override;

  static void Describe(platform::TypeBuilder<VehicleCol>& t);
};

class CarMove final : public platform::Behaviour {
 public:
  int32_t speed = 0;  // units per second of scaled time

  void Update() override;
  void OnTriggerEnter(platform::Collider& other) override;

  static void Describe(platform::TypeBuilder<CarMove>& t);
};

class EnemyEscape final : public platform::Behaviour {
 public:
  static constexpr int32_t kEscapeSpeed = 5;  // units/s

  void OnTriggerEnter(platform::Collider& other) override;

  static void Describe(platform::TypeBuilder<EnemyEscape>& t);
};

}  // namespace game
