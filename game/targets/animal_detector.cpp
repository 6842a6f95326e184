/*
 * Starts an animal's attack path when one of its colliders enters this trigger.
 */
#include "game/targets/animal_detector.h"

#include "game/targets/carmove.h"
#include "platform/physics/collider.h"
#include "platform/scene/reflect.h"

namespace game {

void AnimalDetector::OnTriggerEnter(platform::Collider& other) {
  carmove* animal = other.GetComponentInParent<carmove>();
  // The isAttacking test keeps a second collider of the same animal from setting the attack path
  // again.
  if (animal && !animal->isdead && !animal->isAttacking) animal->SetAttackPath();
}

void AnimalDetector::Describe(platform::TypeBuilder<AnimalDetector>&) {}

}  // namespace game
