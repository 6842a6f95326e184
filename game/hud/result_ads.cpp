#include "game/hud/result_ads.h"

#include "game/services/ads_wrapper.h"
#include "game/services/debug_manager.h"
#include "platform/services/ad_network.h"

namespace game {
namespace {

// The game's own services: the ad facade and the rewarded checker of the run. Without them (a bare test
// scene) banner and interstitial requests are dropped with a debug line, and a rewarded advertisement
// is reported as not available.
class GameAds final : public ResultAds {
 public:
  [[nodiscard]] bool FacadePresent() const override { return AdsWrapper::Instance() != nullptr; }
  void HideAllBanners() override {
    if (AdsWrapper* ads = AdsWrapper::Instance()) ads->HideAllBanner();
    else DebugManager::CustomLog("result panels: no ad facade; hide-all-banners dropped");
  }
  void ShowLargeBanner() override {
    if (AdsWrapper* ads = AdsWrapper::Instance())
      ads->ShowBigBanner(platform::AdSize::MediumRectangle(), platform::AdPosition::TopLeft);
    else DebugManager::CustomLog("result panels: no ad facade; large banner (medium rectangle, top left) dropped");
  }
  void ShowInterstitial() override {
    if (AdsWrapper* ads = AdsWrapper::Instance()) ads->ShowInterstitial();
    else DebugManager::CustomLog("result panels: no ad facade; interstitial dropped");
  }
  void ShowRewardedAd(std::function<void()> onSuccess, std::function<void()> onFail) override {
    if (RewardedAdsChecker::Instance()) {
      RewardedAdsChecker::ShowRewardedAd(std::move(onSuccess), std::move(onFail));
      return;
    }
    DebugManager::CustomLog("result panels: no rewarded checker; Rewarded Call Failed");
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
