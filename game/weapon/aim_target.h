#pragma once
// AimTarget: what the rifle's crosshair needs of the target it rests on. The target root (the animal's
// carmove) implements it beside its Behaviour base; the rifle finds it on the aimed collider or its
// parents and fades the target's health bar in while it is aimed at and out when the aim leaves.
// Relies on: the interface's CanvasGroup. Never: changes the target.
namespace platform {
class CanvasGroup;
}

namespace game {

class AimTarget {
 public:
  virtual ~AimTarget() = default;
  // The group of the target's health bar (faded 0..1), or null when it has none.
  [[nodiscard]] virtual platform::CanvasGroup* AimHealthBar() = 0;
};

}  // namespace game
