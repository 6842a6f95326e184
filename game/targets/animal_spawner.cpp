/*
 * Replaces a dead animal with a copy of a randomly picked model. The copy is configured while it
 * is inactive and inside a scene batch, so its callbacks first run with the dead animal's route
 * and spawn data in place.
 */
#include "game/targets/animal_spawner.h"

#include "game/targets/carmove.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/engine.h"
#include "platform/scene/content_library.h"
#include "platform/scene/reflect.h"

namespace game {

platform::SceneObject* AnimalSpawner::SpawnNewAnimal(const carmove& oldAnimal) {
  if (animals.empty()) {
    platform::LogWarning("AnimalSpawner on %s: no animals to copy", name().c_str());
    return nullptr;
  }
  // The pick is used as an index, so Range has to leave out its upper bound: with 3 animals it may
  // give 0, 1 or 2.
  const int pick = platform::Random::Global().Range(0, static_cast<int>(animals.size()));
  platform::SceneObject* model = animals[static_cast<size_t>(pick)].Get();
  if (!model) {
    platform::LogWarning("AnimalSpawner on %s: animal %d is missing", name().c_str(), pick);
    return nullptr;
  }
  platform::Engine& engine = *this->engine();
  // The replacement joins the herd where the dead animal lived.
  platform::Transform* home = oldAnimal.container().transform().parent();
  engine.scenes().BeginBatch();  // the copy gets no callbacks until it is ready
  platform::SceneObject* copy = engine.content().Instantiate(*model, home);
  if (copy) {
    copy->SetActive(false);
    if (carmove* mover = copy->GetComponentInChildren<carmove>(true)) {
      mover->Waypoints = oldAnimal.Waypoints;
      mover->spawner = oldAnimal.spawner;
      mover->spawnPoint = oldAnimal.spawnPoint;
      // This records the root of the copy, which can lie above the carmove because the search also
      // covers children.
      mover->spawnedAs = copy;
      // Without a spawn point the copy stays where Instantiate() put it.
      if (platform::SceneObject* point = oldAnimal.spawnPoint.Get()) copy->transform().SetPosition(point->transform().position());
    } else {
      platform::LogWarning("AnimalSpawner on %s: %s has no carmove", name().c_str(), model->name().c_str());
    }
  }
  // The batch is closed even when no copy was made, so each BeginBatch() has its EndBatch().
  engine.scenes().EndBatch();
  if (copy) copy->SetActive(true);
  return copy;
}

void AnimalSpawner::Describe(platform::TypeBuilder<AnimalSpawner>& t) { t.Field("animals", &AnimalSpawner::animals); }

}  // namespace game
