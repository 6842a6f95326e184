#pragma once
// ZoomedCam: the level-start overview camera. At start (in a gameplay scene) it hides the HUD's in-game
// controls and switches the player's view camera off, so the level is seen from above. ZoomOut(), called
// when the briefing closes, flies it to the player's eyes: after a second it leaves its parent, turns the
// look controller toward the vantage point's direction, moves to the view camera (1 s, out-sine) while
// turning to it (0.5 s), then hands over: the view camera comes back, the controls and the objective
// panel show, and the rifle is live. The in-game controls stay hidden for the whole flight (the start
// button that began it may have shown them): nothing to press until the player stands at the vantage point.
// Relies on: the HUD controller, the level controller's vantage point, the look controller, the rifle,
// the tween module. Never: moves the player.
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace game {

class ZoomedCam final : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> playerCam;  // the player's view camera object
  bool isMainMenu = false;                         // in the menu the HUD is not touched

  void Start() override;
  // Starts the fly-in to the player's view.
  void ZoomOut();
  // The fly-in has started and not yet handed over to the player's view.
  [[nodiscard]] bool FlyingIn() const noexcept { return flying_; }

  static void Describe(platform::TypeBuilder<ZoomedCam>& t);

 private:
  platform::Routine FlyIn();
  bool flying_ = false;
};

}  // namespace game
