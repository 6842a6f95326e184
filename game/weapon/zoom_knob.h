#pragma once
// ZoomKnob: the scope's zoom knob graphic. Every frame it turns about its own z axis with the HUD's
// scope slider (value x 100 - 100 degrees). While startZoom is set, dragging the first finger (or the
// mouse) below or above where it went down spins the knob forward or back for that frame; releasing
// ends it. The drag never changes the slider; the next frame's slider angle replaces it.
// Relies on: the engine's input and the interface's slider. Never: sets the zoom itself.
#include "platform/core/vec.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class Slider;
}

namespace game {

class ZoomKnob final : public platform::Behaviour {
 public:
  bool startZoom = false;
  float rotationSpeed = 5.0f;             // degrees per frame of drag
  platform::Ref<platform::Slider> slider; // the HUD's scope slider
  platform::Vec3 startPosition;           // where the drag began, pixels
  platform::Vec3 startRot, endRot;        // kept for content

  void Update() override;
  // Shows the slider (the argument is not used).
  void Zoom(bool start);

  static void Describe(platform::TypeBuilder<ZoomKnob>& t);

 private:
  void Spin(float degrees);
};

}  // namespace game
