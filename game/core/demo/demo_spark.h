#pragma once
// DemoSpark: the root component of the demo's "demo_spark" template. It points at a part of its own
// copy (`tip`, remapped into each copy) and at the spawner that made it (`spawner`, outside the copy,
// kept as it is), which is what the demo shows about copying templates.
// Relies on: Ref handles. Never: keeps raw pointers across frames.
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace game {

class DemoSpawner;

class DemoSpark final : public platform::Behaviour {
 public:
  platform::Ref<platform::Transform> tip;  // a child of this copy
  platform::Ref<DemoSpawner> spawner;      // set by the spawner after copying; null in the template
  float lift = 0.5f;                       // world units per second of scaled time the spark rises

  void Update() override;

  static void Describe(platform::TypeBuilder<DemoSpark>& t);
};

}  // namespace game
