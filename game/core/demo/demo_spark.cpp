/*
 * Lifts the spark along the world's up axis by lift times the scaled frame time: a lift of 0.5
 * gives 0.01 units in a 0.02-second frame.
 */
#include "game/core/demo/demo_spark.h"

#include "game/core/demo/demo_spawner.h"
#include "platform/engine/engine.h"
#include "platform/scene/reflect.h"

namespace game {

void DemoSpark::Update() {
  const float dt = engine()->clock().deltaTime();
  transform().Translate({0.0f, lift * dt, 0.0f}, platform::Transform::Space::World);
}

void DemoSpark::Describe(platform::TypeBuilder<DemoSpark>& t) {
  t.Field("tip", &DemoSpark::tip).Field("spawner", &DemoSpark::spawner).Field("lift", &DemoSpark::lift);
}

}  // namespace game
