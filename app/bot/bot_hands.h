#pragma once
// BotHands: the autoplay bot's fingers. The bot asks for gestures (a tap, the look finger going down,
// moving or lifting) and the hands feed them to the engine's Input just before the next frame, exactly as
// the front end feeds a phone's touches: each finger takes the lowest id no other finger holds, and a tap
// is down in one frame and up in the next.
// Relies on: platform::Input only. Never: touches the interface or the game directly.
#include <vector>

#include "platform/core/vec.h"

namespace platform {
class Input;
}

namespace app::bot {

class BotHands {
 public:
  // A finger taps at `pixels` (down before the next frame, up before the one after).
  void Tap(platform::Vec2 pixels);

  // The look finger: down at a point, moved by a number of pixels, lifted.
  void LookDown(platform::Vec2 pixels);
  void LookMove(platform::Vec2 deltaPixels);
  void LookUp();
  [[nodiscard]] bool lookDown() const noexcept { return lookFinger_ >= 0; }
  [[nodiscard]] platform::Vec2 lookPosition() const noexcept { return lookPosition_; }

  // The look finger lifts at the next feed (taps and keys lift by themselves).
  void ReleaseAll();

  // Feeds what was asked since the last call. Called once before every frame.
  void Feed(platform::Input& input);

 private:
  struct Pending {
    enum class Kind { TouchDown, TouchMove, TouchUp } kind;
    int finger = -1;
    platform::Vec2 position;
  };
  [[nodiscard]] int FreeFinger() const;

  std::vector<Pending> now_;       // fed at the next Feed
  std::vector<Pending> releases_;  // fed at the Feed after that
  std::vector<int> held_;          // finger ids down (or going down)
  int lookFinger_ = -1;
  platform::Vec2 lookPosition_;
};

}  // namespace app::bot
