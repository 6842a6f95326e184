#pragma once
// animalMove: a simple walker for animals that only wander (a herd before it bolts). It walks its loop of
// waypoints for ever, facing the next one on the horizontal plane and moving forward.
// Relies on: LegacyAnimation on its object (or below). Never: reacts to the player.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace game {

class animalMove final : public platform::Behaviour {
 public:
  static constexpr float kWaypointReach = 0.5f;  // world units

  std::vector<platform::Ref<platform::SceneObject>> Waypoints;
  int32_t currentWaypoint = 0;
  float Speed = 1.5f;  // world units per second of scaled time
  std::string animation_name_walking = "walk";
  std::string attack_anim = "attack";

  void Start() override;
  void Update() override;
  void attack();

  static void Describe(platform::TypeBuilder<animalMove>& t);
};

}  // namespace game
