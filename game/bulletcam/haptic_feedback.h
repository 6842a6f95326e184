#pragma once
// HapticFeedback: the game's way to the phone's vibration. A pulse is always recorded (with the frame it
// was asked for) and then handed to the platform's haptics sink when one is plugged in; headless and in
// tests there is none, so the record is all there is. The strength of a pulse is the platform's.
// Relies on: the engine's clock for frame numbers. Never: blocks, or fails when no device is there.
#include <cstdint>
#include <functional>
#include <vector>

namespace game {

class HapticFeedback {
 public:
  enum class Pulse { HeavyImpact };
  struct Played {
    Pulse pulse = Pulse::HeavyImpact;
    uint64_t frame = 0;
  };
  using Sink = std::function<void(Pulse)>;

  HapticFeedback() = delete;

  static void Play(Pulse pulse);
  // Where pulses go besides the record (the front end's vibration); an empty sink unplugs it.
  static void SetSink(Sink sink);
  [[nodiscard]] static const std::vector<Played>& played() noexcept;
  [[nodiscard]] static int CountOf(Pulse pulse) noexcept;
  static void ForgetPlayed() noexcept;
};

}  // namespace game
