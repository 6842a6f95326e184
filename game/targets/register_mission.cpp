// Registration of the mission objects and human targets (called from RegisterTargetsComponents).
#include "game/targets/damage_manager.h"
#include "game/targets/enemy.h"
#include "game/targets/guidance.h"
#include "game/targets/hitpetrol.h"
#include "game/targets/landing.h"
#include "game/targets/object_collision.h"
#include "game/targets/ragdoll.h"
#include "game/targets/register_targets.h"
#include "game/targets/vehicle_col.h"
#include "platform/scene/reflect.h"

namespace game {

// Puts each class into the global registry under a string equal to its class name.
// RegisterTargetsComponents calls this as its last step, so code that calls that function does not
// call this one as well.
void RegisterMissionComponents() {
  platform::TypeRegistry& r = platform::TypeRegistry::Global();
  r.Register<Enemy>("Enemy");
  r.Register<WatchedBy>("WatchedBy");
  r.Register<DamageManager>("DamageManager");
  r.Register<StairDismount>("StairDismount");
  r.Register<RagdollPartScript>("RagdollPartScript");
  r.Register<RagdollHelper>("RagdollHelper");
  r.Register<guidance>("guidance");
  r.Register<death_trigger>("death_trigger");
  r.Register<ObjectCollision>("ObjectCollision");
  r.Register<enemyrun>("enemyrun");
  r.Register<hitpetrol>("hitpetrol");
  r.Register<VehicleCol>("VehicleCol");
  r.Register<EnemyEscape>("EnemyEscape");
  // A different class from the carmove that RegisterTargetsComponents registers; the two names
  // differ only in case, so the spelling of both strings matters.
  r.Register<CarMove>("CarMove");
  r.Register<LandBox>("LandBox");
  r.Register<ap_damage>("ap_damage");
  r.Register<stay>("stay");
  r.Register<LookAtTarget>("LookAtTarget");
}

}  // namespace game
