#pragma once
// Splits the engine's frame into its physics steps and the rest, for the window's frame-time report.
// A behaviour that runs before every other one (the lowest execution order) notes the time when the
// first physics step of a frame begins and when the frame's update callbacks begin; between the two
// lie the frame's physics steps (with their step callbacks and contact events). It is added, to the
// persistent scene, only when the split is asked for (--stats); it reads the clock and writes nothing else.
#include <chrono>

#include "platform/scene/behaviour.h"

namespace app {

class PhysicsProbe final : public platform::Behaviour {
 public:
  using Clock = std::chrono::steady_clock;

  // Registers the class (once) and adds a probe to the persistent scene.
  static PhysicsProbe* Install(platform::SceneManager& scenes);

  // Call just before the engine's frame.
  void BeginFrame() noexcept;
  // Seconds of this frame spent from the frame's start to its updates (physics steps, or ~0 without any).
  [[nodiscard]] double PhysicsSeconds() const noexcept;

  void FixedUpdate() override;
  void Update() override;

 private:
  Clock::time_point frameStart_{}, firstStep_{}, updateStart_{};
  bool stepped_ = false, updated_ = false;
};

}  // namespace app
