#pragma once
// headshot: the HUD's head-shot banner. Each time it is shown it opens with the open-close animation of
// its own object, and 1.5 seconds of scaled time later ("off") it closes again. Give the object's
// PanelAnimation hideWhenClosed so that the next head shot, which shows the object, opens it afresh.
// Relies on: PanelAnimation on the same object. Never: decides when a head shot happened (the death
// handler shows the banner).
#include "platform/scene/behaviour.h"

namespace game {

class headshot final : public platform::Behaviour {
 public:
  static constexpr float kShownSeconds = 1.5f;  // scaled time

  void OnEnable() override;
  // Plays the banner's animation again, closing it.
  void off();

  static void Describe(platform::TypeBuilder<headshot>& t);

 private:
  bool reportedMissingAnimation_ = false;
};

}  // namespace game
