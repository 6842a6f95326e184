#pragma once
// DestroyInSec: removes its object 5 seconds of scaled time after it starts (impact effects and other
// short-lived copies).
// Relies on: the scene manager's delayed removal. Never: touches other objects.
#include "platform/scene/behaviour.h"

namespace game {

class DestroyInSec final : public platform::Behaviour {
 public:
  static constexpr float kLifetimeSeconds = 5.0f;  // scaled time

  void Start() override;

  static void Describe(platform::TypeBuilder<DestroyInSec>& t);
};

}  // namespace game
