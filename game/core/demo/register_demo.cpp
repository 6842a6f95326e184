/*
 * Enters the four demo behaviours in the global type registry under their class names; this has to
 * happen before a scene that uses them is loaded.
 */
#include "game/core/demo/register_demo.h"

#include "game/core/demo/demo_lifecycle_probe.h"
#include "game/core/demo/demo_spark.h"
#include "game/core/demo/demo_spawner.h"
#include "game/core/demo/demo_spinner.h"
#include "platform/scene/reflect.h"

namespace game {

void RegisterDemoComponents() {
  platform::TypeRegistry& r = platform::TypeRegistry::Global();
  r.Register<DemoSpinner>("DemoSpinner");
  r.Register<DemoSpawner>("DemoSpawner");
  r.Register<DemoSpark>("DemoSpark");
  r.Register<DemoLifecycleProbe>("DemoLifecycleProbe");
}

}  // namespace game
