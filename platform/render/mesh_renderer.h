#pragma once
// MeshRenderer: draws a procedural mesh by name ("box", "sphere", "cylinder", "capsule", "plane", "cone",
// "tree", "rock", "terrain", ...) with a colour, or with a named material that the logic may swap.
#include <string>

#include "platform/core/color.h"
#include "platform/scene/behaviour.h"

namespace platform {

class MeshRenderer final : public Behaviour {
 public:
  std::string mesh = "box";
  Color color = Color::White();
  std::string material;  // optional: a named look the front end knows ("skin_gold", "blood", ...)
  bool castShadows = true;

  static void Describe(TypeBuilder<MeshRenderer>& t);
};

}  // namespace platform
