#pragma once
// Small mission pieces around the guards.
//   guidance        a walker (a prisoner led away): while `isRoam` it plays "Walk", faces its waypoint
//                   and walks; on reaching it (0.5) it stops and takes the next one (wrapping); standing,
//                   it plays "Idle"
//   death_trigger   a volume that, once armed (`death_true`), makes every guard root ("EnemyParent")
//                   staying in it play "death" (the guards caught by an explosion)
//   enemyrun        a volume on an animal with a carmove: a guard root entering sets the animal running
//                   (its carmove on, this volume's box off) and disappears; an object named "carmove"
//                   entering shows `active` and disappears
//   stay            an area the flying player must not leave: the "Player" leaving it falls (ap_damage)
//                   and `textShow` appears
// Relies on: Animator, carmove, ap_damage. Never: ends a level by itself (ap_damage does).
#include <cstdint>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace platform {
class Animator;
}

namespace game {

class guidance final : public platform::Behaviour {
 public:
  static constexpr float kWaypointReach = 0.5f;  // world units

  std::vector<platform::Ref<platform::SceneObject>> Waypoints;
  int32_t currentWaypoint = 0;
  bool isRoam = false;
  float Speed = 1.5f;  // world units per second of scaled time

  void Update() override;

  static void Describe(platform::TypeBuilder<guidance>& t);

 private:
  void PlayOnce(const char* state);
};

class death_trigger final : public platform::Behaviour {
 public:
  bool death_true = false;

  void OnTriggerStay(platform::Collider& other) override;

  static void Describe(platform::TypeBuilder<death_trigger>& t);
};

class enemyrun final : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> active;

  void OnTriggerEnter(platform::Collider& other) override;

  static void Describe(platform::TypeBuilder<enemyrun>& t);
};

class stay final : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> textShow;

  void OnTriggerExit(platform::Collider& other) override;

  static void Describe(platform::TypeBuilder<stay>& t);
};

// The object a collider stands for: its rigid body's object when it belongs to one, else its own.
[[nodiscard]] platform::SceneObject& BodyObjectOf(platform::Collider& c);

}  // namespace game
