#pragma once
// Light: the scene's directional light (its direction is the object's forward).
#include "platform/core/color.h"
#include "platform/scene/behaviour.h"

namespace platform {

class Light final : public Behaviour {
 public:
  Color color = Color::White();
  float intensity = 1.0f;
  bool shadows = true;

  static void Describe(TypeBuilder<Light>& t);
};

}  // namespace platform
