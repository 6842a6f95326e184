#pragma once
// AdPlayer: what a player does with the advertisements the simulated networks put over the game, for
// runs nobody watches (the headless runner and the autoplay bot). It taps a full-screen advertisement's
// close button once a player would (AdServices::WhereAPlayerTaps: after an interstitial's close button
// appears, after a rewarded advertisement has paid out, or early when the run's outcome is `close`),
// through BotHands and the engine's input like any other tap. Banners it leaves alone.
// Relies on: platform::AdServices (what is on the screen), BotHands. Never: closes an advertisement
// by calling the network, or taps twice before its last tap has been released.
#include <cstdint>

namespace platform {
class AdServices;
}

namespace app::bot {

class BotHands;

class AdPlayer {
 public:
  // After a frame. True while a full-screen advertisement covers the game (nothing else to do then).
  bool AfterFrame(const platform::AdServices& ads, BotHands& hands);
  [[nodiscard]] int taps() const noexcept { return taps_; }

 private:
  int64_t frame_ = 0;
  int64_t lastTap_ = -10;
  int taps_ = 0;
};

}  // namespace app::bot
