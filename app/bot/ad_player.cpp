#include "app/bot/ad_player.h"

#include "app/bot/bot_hands.h"
#include "platform/core/log.h"
#include "platform/services/ad_network.h"

namespace app::bot {

bool AdPlayer::AfterFrame(const platform::AdServices& ads, BotHands& hands) {
  ++frame_;
  if (!ads.fullScreen()) return false;
  // A tap is down for one frame and up the next; the next one waits until both have been fed.
  if (frame_ - lastTap_ < 3) return true;
  if (const auto point = ads.WhereAPlayerTaps()) {
    hands.Tap(*point);
    lastTap_ = frame_;
    ++taps_;
    platform::LogInfo("bot: closes the %s advertisement", platform::AdFormatName(ads.fullScreen()->format));
  }
  return true;
}

}  // namespace app::bot
