#pragma once
// DemoSpawner: a routine that copies a template every `interval` seconds of scaled time until it has
// made `maxCopies`, places each copy beside the spawner and tells it who made it. Pausing the game
// (time scale 0) pauses the spawning; disabling or destroying the spawner stops it.
// Relies on: the content library's template copies and routines. Never: copies without a template.
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/prefab.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace game {

class DemoSpawner final : public platform::Behaviour {
 public:
  platform::Prefab spark;          // the template to copy
  int maxCopies = 5;               // copies made in all, then the routine ends
  float interval = 0.5f;           // seconds of scaled time between copies
  platform::Vec3 offset{1, 0, 0};  // world units from the spawner to the first copy; later ones step on

  void Start() override;

  // The copies made so far (a destroyed copy reads as null).
  [[nodiscard]] const std::vector<platform::Ref<platform::SceneObject>>& copies() const noexcept { return copies_; }
  [[nodiscard]] bool spawning() const noexcept { return spawning_; }

  static void Describe(platform::TypeBuilder<DemoSpawner>& t);

 private:
  platform::Routine SpawnLoop();
  void SpawnOne();

  std::vector<platform::Ref<platform::SceneObject>> copies_;
  bool spawning_ = false;
};

}  // namespace game
