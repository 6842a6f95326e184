#include "game/hud/result_ads.h"

#include "game/services/debug_manager.h"

namespace game {
namespace {

// The game's own services. No ad facade exists in the game yet: every request is dropped with a debug
// line, and a rewarded advertisement is reported as not available.
class GameAds final : public ResultAds {
 public:
  [[nodiscard]] bool FacadePresent() const override { return false; }
  void HideAllBanners() override { DebugManager::CustomLog("result panels: no ad facade; hide-all-banners dropped"); }
  void ShowLargeBanner() override {
    DebugManager::CustomLog("result panels: no ad facade; large banner (medium rectangle, top left) dropped");
  }
  void ShowInterstitial() override { DebugManager::CustomLog("result panels: no ad facade; interstitial dropped"); }
  void ShowRewardedAd(std::function<void()> /*onSuccess*/, std::function<void()> onFail) override {
    DebugManager::CustomLog("Rewarded Call Failed");
    if (onFail) onFail();
  }
};

GameAds& Own() {
  static GameAds ads;
  return ads;
}

ResultAds* override_ = nullptr;

}  // namespace

ResultAds& ResultAds::Current() { return override_ ? *override_ : Own(); }
void ResultAds::Set(ResultAds* ads) noexcept { override_ = ads; }

}  // namespace game
