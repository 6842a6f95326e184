/*
 * Crushes a guard on contact and checks for the win a moment later. The touched part leads through
 * its part script to the guard's root, where the guard is stopped, made limp and marked dead
 * before the shared target count drops.
 */
#include "game/targets/object_collision.h"

#include "game/core/game_manager.h"
#include "game/targets/damage_manager.h"
#include "game/targets/enemy.h"
#include "game/targets/mission_end.h"
#include "game/targets/ragdoll.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collision.h"
#include "platform/scene/reflect.h"
#include "platform/scene/scene_manager.h"

namespace game {

void ObjectCollision::Start() { gm = GameManager::instance; }

void ObjectCollision::OnCollisionEnter(const platform::Collision& collision) {
  platform::SceneObject* part = collision.gameObject;
  if (!part || !part->CompareTag("Enemy")) return;
  // The guard the part belongs to: the body part names it through its part script.
  RagdollPartScript* link = part->GetComponentInParent<RagdollPartScript>();
  StairDismount* body = link ? link->mainScript.Get() : nullptr;
  if (!body) return;
  platform::SceneObject& root = body->gameObject();
  RagdollHelper* helper = root.GetComponent<RagdollHelper>();
  // One guard can touch the load with several parts. This check and the one on `isDead` let only
  // the first contact count, and either component may be absent.
  if (helper && helper->state != RagdollHelper::RagdollState::animated) return;
  DamageManager* damage = root.GetComponent<DamageManager>();
  if (damage && damage->isDead) return;

  if (Enemy* guard = root.GetComponent<Enemy>()) {
    if (platform::CharacterController* cc = guard->characterController.Get()) cc->SetEnabled(false);
    guard->Speed = 0.0f;
    guard->isRoam = false;
  }
  if (helper) helper->SetRagdolled(true);
  if (damage) {
    damage->isDead = true;
    damage->hp = 0;
  }
  // Destruction is delayed, so the limp body stays visible for a while.
  manager().Destroy(&root, kRemoveSeconds);
  if (GameManager* g = gm ? gm.Get() : GameManager::instance.Get()) g->EnemiesLeft -= 1;
  StartRoutine(CheckWin());
}

platform::Routine ObjectCollision::CheckWin() {
  co_await platform::WaitForSeconds{kCheckSeconds};
  GameManager* g = gm ? gm.Get() : GameManager::instance.Get();
  // Each crushed guard starts its own check. With 2 left and contacts at 0 s and 0.4 s, the check
  // at 1 s reads 0 and wins; the one at 1.4 s is dropped by CompleteLevel().
  if (g && g->EnemiesLeft < 1) mission::CompleteLevel();
}

void ObjectCollision::Describe(platform::TypeBuilder<ObjectCollision>& t) { (void)t; }

}  // namespace game
