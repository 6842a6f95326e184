/*
 * Turns trigger contacts into showing or hiding a button, and key presses into pushes on a rigid
 * body. The two behaviours share no state; each acts directly on what the engine reports.
 */
#include "game/core/ride_controls.h"

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/reflect.h"

namespace game {

void carenter::OnTriggerStay(platform::Collider& other) {
  if (!other.gameObject().CompareTag("Door")) return;
  if (platform::SceneObject* b = car_enterBut.Get()) b->SetActive(true);
}

// With two doors inside, one leaving hides the button until the next stay call for the other shows
// it again.
void carenter::OnTriggerExit(platform::Collider& other) {
  if (!other.gameObject().CompareTag("Door")) return;
  if (platform::SceneObject* b = car_enterBut.Get()) b->SetActive(false);
}

void carenter::Describe(platform::TypeBuilder<carenter>& t) { t.Field("car_enterBut", &carenter::car_enterBut); }

void SnowMobileController::Update() {
  const platform::Input& input = engine()->input();
  const platform::Transform& self = transform();
  // Handled before the parent lookup because it uses a body on this very object; without one the
  // key does nothing, even if a parent has a body.
  if (input.GetKeyDown(platform::Key::S))
    if (auto* own = GetComponent<platform::Rigidbody>()) own->AddForce(-self.forward() * force);
  platform::Rigidbody* body = gameObject().GetComponentInParent<platform::Rigidbody>();
  if (!body) return;
  if (input.GetKeyDown(platform::Key::W)) body->AddForce(self.forward() * force);
  if (input.GetKeyDown(platform::Key::A)) body->AddForce(self.right() * force);
  if (input.GetKeyDown(platform::Key::D)) body->AddForce(-self.right() * force);
}

void SnowMobileController::Describe(platform::TypeBuilder<SnowMobileController>& t) {
  t.Field("force", &SnowMobileController::force);
}

}  // namespace game
