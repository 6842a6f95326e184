#pragma once
// ShotBinding: lets a set piece react to being shot. The bullet runs `onShot` when its start ray hits this
// object and the shot does not fly (a rope knot's ActivateFall, for example). Put it on the collider the
// ray should find.
// Relies on: the interface's bound calls. Never: damages anything itself.
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/ui/bound_call.h"

namespace game {

class ShotBinding final : public platform::Behaviour {
 public:
  std::vector<platform::BoundCall> onShot;

  // Runs the bindings (while this component is active and enabled).
  void Shot();

  static void Describe(platform::TypeBuilder<ShotBinding>& t);
};

}  // namespace game
