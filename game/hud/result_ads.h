#pragma once
// ResultAds: what the HUD and its result panels need from the advertising services, in one narrow place:
// hide every banner, show the large banner (medium rectangle, top left), show an interstitial, and show a
// rewarded advertisement that calls back on success or failure. `Current()` answers the game's own
// services (AdsWrapper and RewardedAdsChecker); a test or tool may put another in with `Set` (null puts
// the game's own back). Without an ad facade running, banner and interstitial requests are dropped with a
// line in the debug log; without a rewarded checker a rewarded request fails at once (the panels then go
// on without the reward). A rewarded video that has not loaded answers nothing at all.
// Relies on: AdsWrapper, RewardedAdsChecker, DebugManager.
#include <functional>

namespace game {

class ResultAds {
 public:
  virtual ~ResultAds() = default;

  [[nodiscard]] virtual bool FacadePresent() const = 0;
  virtual void HideAllBanners() = 0;
  virtual void ShowLargeBanner() = 0;
  virtual void ShowInterstitial() = 0;
  virtual void ShowRewardedAd(std::function<void()> onSuccess, std::function<void()> onFail) = 0;

  [[nodiscard]] static ResultAds& Current();
  static void Set(ResultAds* ads) noexcept;
};

}  // namespace game
