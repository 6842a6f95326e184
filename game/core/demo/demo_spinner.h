#pragma once
// DemoSpinner: turns its object about the world up axis at a steady rate, so the demo scene shows that
// the frame loop, scaled time and transforms are alive.
// Relies on: the frame clock's scaled delta time. Never: touches other objects.
#include "platform/scene/behaviour.h"

namespace game {

class DemoSpinner final : public platform::Behaviour {
 public:
  float speed = 90.0f;  // degrees per second of scaled time (negative turns the other way)

  void Update() override;

  static void Describe(platform::TypeBuilder<DemoSpinner>& t);
};

}  // namespace game
