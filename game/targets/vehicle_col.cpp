/*
 * Turns trigger contacts of vehicles into mission results. VehicleCol sorts a contact by tag and
 * then fails the level, completes it, or hides itself and sets other objects going, using the
 * shared mission helpers for the level's end. CarMove drives a car on its own, and EnemyEscape
 * changes that car's pace through CarMove::speed.
 */
#include "game/targets/vehicle_col.h"

#include "game/core/game_manager.h"
#include "game/hud/ui_controller.h"
#include "game/targets/animal_move.h"
#include "game/targets/attacker_move.h"  // completes enemy_death.h
#include "game/targets/carmove.h"
#include "game/targets/enemy_death.h"
#include "game/targets/guidance.h"
#include "game/targets/mission_end.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/reflect.h"
#include "platform/scene/scene_manager.h"

namespace game {

// ---------------------------------------------------------------------------------------------------
// VehicleCol

void VehicleCol::Start() {
  gm = GameManager::instance;
  uc = UIController::instance;
}

// The tests run in order and each match returns, so one contact has at most one reaction.
void VehicleCol::OnTriggerEnter(platform::Collider& other) {
  platform::SceneObject& o = other.gameObject();
  if (o.CompareTag("Animal")) {
    EnemyDeath* zone = o.GetComponent<EnemyDeath>();
    carmove* animal = zone ? o.GetComponentInParent<carmove>() : nullptr;
    // The tag alone is not enough: the collider's own object must carry EnemyDeath and a carmove
    // must be found upwards from it, otherwise the contact is ignored.
    if (!animal) return;
    animal->SetEnabled(false);
    animal->attack();
    mission::FailLevel(1.0f);
    gameObject().SetActive(false);
    return;
  }
  if (o.CompareTag("path") || o.CompareTag("running")) {
    // Deactivating the object does not end this call, so the loop below still reaches the herd.
    gameObject().SetActive(false);
    for (const auto& ref : animalsrun) {
      platform::SceneObject* a = ref.Get();
      if (!a) continue;
      // The wandering mover goes off before the running one comes on, so the two do not drive the
      // same animal together.
      if (auto* wander = a->GetComponentInChildren<animalMove>(true)) wander->SetEnabled(false);
      if (auto* run = a->GetComponentInChildren<carmove>(true)) run->SetEnabled(true);
    }
    return;
  }
  platform::SceneObject& body = BodyObjectOf(other);
  if (body.CompareTag("Car")) {
    // Whether the police should show up here is left open; this object hides in the same step.
    gameObject().SetActive(false);
    if (auto* box = body.GetComponent<platform::BoxCollider>()) box->SetEnabled(false);
    return;
  }
  if (o.CompareTag("tire")) {
    mission::SetActive(endingcamera.Get(), true);
    mission::SetActive(manager().Find("Player"), false);
    mission::SetActive(manager().Find("InGameUI"), false);
    mission::ShowAlertLater(kTireText);
    mission::FailLevel();
    return;
  }
  if (o.CompareTag("Boundary")) mission::FailLevel();
}

void VehicleCol::OnTriggerStay(platform::Collider& other) {
  if (!other.gameObject().CompareTag("Destination")) return;
  platform::Rigidbody* body = GetComponent<platform::Rigidbody>();
  if (!body) body = gameObject().GetComponentInParent<platform::Rigidbody>();
  // Tested on every stay and not on entry, because a vehicle can come in fast and slow down
  // inside. At 1.9 units/s it wins, at 2.0 it does not yet.
  if (!body || body->isKinematic || body->speed() >= kArriveSpeed) return;
  mission::CompleteLevel();
  body->isKinematic = true;
}

void VehicleCol::Describe(platform::TypeBuilder<VehicleCol>& t) {
  t.Field("police", &VehicleCol::police)
      .Field("endingcamera", &VehicleCol::endingcamera)
      .Field("animalsrun", &VehicleCol::animalsrun)
      .Field("failedtext", &VehicleCol::failedtext);
}

// ---------------------------------------------------------------------------------------------------
// CarMove, EnemyEscape

void CarMove::Update() {
  // Scaled by frame time: speed 5 over a 0.02 s frame moves 0.1 units.
  transform().Translate({0.0f, 0.0f, static_cast<float>(speed) * engine()->clock().deltaTime()});
}

void CarMove::OnTriggerEnter(platform::Collider& other) {
  if (other.gameObject().name() == "Escape") mission::FailLevel();
}

void CarMove::Describe(platform::TypeBuilder<CarMove>& t) { t.Field("speed", &CarMove::speed); }

void EnemyEscape::OnTriggerEnter(platform::Collider& other) {
  platform::SceneObject& car = BodyObjectOf(other);
  if (!car.CompareTag("Car") && !other.gameObject().CompareTag("Car")) return;
  CarMove* mover = car.GetComponent<CarMove>();
  if (!mover) mover = other.gameObject().GetComponentInParent<CarMove>();
  // The volume is destroyed below even when no CarMove is found; contacts with anything but a car
  // leave it in place.
  if (mover) mover->speed = kEscapeSpeed;
  manager().Destroy(&gameObject());
}

void EnemyEscape::Describe(platform::TypeBuilder<EnemyEscape>& t) { (void)t; }

}  // namespace game
