/*
 * Fills the global type registry with the target component classes, each under its own class name,
 * and then hands over to RegisterMissionComponents for the rest.
 */
#include "game/targets/register_targets.h"

#include "game/targets/animal_detector.h"
#include "game/targets/animal_move.h"
#include "game/targets/animal_spawner.h"
#include "game/targets/animation_event_caller.h"
#include "game/targets/attacker_move.h"
#include "game/targets/carmove.h"
#include "game/targets/dino_triggers.h"
#include "game/targets/enemy_death.h"
#include "game/targets/play_animation_script.h"
#include "game/targets/world_health_bar.h"
#include "platform/scene/reflect.h"

namespace game {

// One call covers both groups. A new class needs its header included above and a line here, with
// the string spelled like the class.
void RegisterTargetsComponents() {
  platform::TypeRegistry& r = platform::TypeRegistry::Global();
  r.Register<EnemyDeath>("EnemyDeath");
  r.Register<CounterIncrement>("CounterIncrement");
  r.Register<carmove>("carmove");
  r.Register<AnimalSpawner>("AnimalSpawner");
  r.Register<AnimalDetector>("AnimalDetector");
  r.Register<animalMove>("animalMove");
  r.Register<AttackerMove>("AttackerMove");
  r.Register<GetPosition>("GetPosition");
  r.Register<ZideInPlayerAreaChecker>("ZideInPlayerAreaChecker");
  r.Register<WaypointTriggerChecker>("WaypointTriggerChecker");
  r.Register<AnimationEventCaller>("AnimationEventCaller");
  r.Register<PlayAnimationScript>("PlayAnimationScript");
  r.Register<WorldHealthBar>("WorldHealthBar");
  // Defined in its own source file, so the includes above need not pull in the mission headers.
  RegisterMissionComponents();
}

}  // namespace game
