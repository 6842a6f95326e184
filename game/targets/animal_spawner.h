#pragma once
// AnimalSpawner: keeps a herd at strength. When an animal that names this spawner dies, a copy of one of
// `animals` (chosen uniformly) takes its place: it is made hidden, given the dead animal's waypoints,
// spawner and spawn point, moved to the spawn point and then shown, which starts its walk.
// Relies on: the content library's live copies, carmove. Never: counts kills.
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace game {

class carmove;

class AnimalSpawner final : public platform::Behaviour {
 public:
  std::vector<platform::Ref<platform::SceneObject>> animals;  // models to copy (usually inactive)

  // The replacement for `oldAnimal`, or null (with a log line) when there is nothing to copy.
  platform::SceneObject* SpawnNewAnimal(const carmove& oldAnimal);

  static void Describe(platform::TypeBuilder<AnimalSpawner>& t);
};

}  // namespace game
