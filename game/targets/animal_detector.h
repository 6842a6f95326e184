#pragma once
// AnimalDetector: on the trigger volume the player carries on levels where they walk. An animal that
// touches it (a collider with a carmove on it or above) and is not already charging turns on the player.
// Relies on: carmove. Never: hurts anything.
#include "platform/scene/behaviour.h"

namespace game {

class AnimalDetector final : public platform::Behaviour {
 public:
  void OnTriggerEnter(platform::Collider& other) override;
  static void Describe(platform::TypeBuilder<AnimalDetector>& t);
};

}  // namespace game
