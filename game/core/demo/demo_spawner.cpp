#include "game/core/demo/demo_spawner.h"

#include "game/core/demo/demo_spark.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/scene/content_library.h"
#include "platform/scene/reflect.h"

namespace game {

void DemoSpawner::Start() {
  if (!spark.IsSet()) {
    platform::LogWarning("%s: DemoSpawner has no template in \"spark\"; nothing will be spawned", name().c_str());
    return;
  }
  StartRoutine(SpawnLoop());
}

platform::Routine DemoSpawner::SpawnLoop() {
  spawning_ = true;
  // Clears the flag however the loop ends: finished, or stopped with its frame destroyed.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{spawning_};
  while (static_cast<int>(copies_.size()) < maxCopies) {
    co_await platform::WaitForSeconds{interval};
    SpawnOne();
  }
}

void DemoSpawner::SpawnOne() {
  const auto n = static_cast<float>(copies_.size());
  const platform::Vec3 at = transform().position() + offset * (n + 1.0f);
  platform::SceneObject* copy =
      engine()->content().Instantiate(spark, at, platform::Quat::Identity());
  copies_.emplace_back(copy);  // a failed copy is kept as a null entry, so the loop still ends
  if (!copy) return;
  if (auto* s = copy->GetComponent<DemoSpark>()) s->spawner = this;
}

void DemoSpawner::Describe(platform::TypeBuilder<DemoSpawner>& t) {
  t.Field("spark", &DemoSpawner::spark)
      .Field("maxCopies", &DemoSpawner::maxCopies)
      .Field("interval", &DemoSpawner::interval)
      .Field("offset", &DemoSpawner::offset);
}

}  // namespace game
