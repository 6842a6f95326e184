#pragma once
// What the level controller and the HUD use of the targets, before the targets subsystem lands:
//   carmove               an animal's walking behaviour: its waypoints, exit point and dead flag
//   animalMove            a simple animal's wandering behaviour (switched off when guards are alerted)
//   AnimationEventCaller  the charging dinosaur's bite counter and its animator
// These hold data only (the fields this part reads and writes) and no behaviour of their own; the
// targets subsystem replaces this file with its full classes of the same names and fields.
// Relies on: the engine's Animator. Never: moves, animates or kills anything.
#include <vector>

#include "platform/anim/animator.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace game {

class carmove : public platform::Behaviour {
 public:
  std::vector<platform::Ref<platform::SceneObject>> Waypoints;  // the walk loop
  platform::Ref<platform::SceneObject> exitPoint;              // reaching it makes the animal leave
  bool isdead = false;
  float health = 1.0f;  // hit points

  static void Describe(platform::TypeBuilder<carmove>& t);
};

class animalMove : public platform::Behaviour {
 public:
  std::vector<platform::Ref<platform::SceneObject>> Waypoints;

  static void Describe(platform::TypeBuilder<animalMove>& t);
};

class AnimationEventCaller : public platform::Behaviour {
 public:
  platform::Ref<platform::Animator> animator;
  int32_t hitCount = 0;  // bites landed on the player

  void Start() override { hitCount = 0; }
  void HitcountIncrement() { ++hitCount; }

  static void Describe(platform::TypeBuilder<AnimationEventCaller>& t);
};

}  // namespace game
