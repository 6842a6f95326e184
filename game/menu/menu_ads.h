#pragma once
// MenuAds: what the main menu needs from the advertising services, in one narrow place: a standard banner
// or a medium rectangle at a corner, hide every banner, an interstitial, and a rewarded advertisement that
// calls back on success or failure. `Current()` answers the game's own services (AdsWrapper and
// RewardedAdsChecker); a test puts a recorder in with `Set` (null puts the game's own back). Without an ad
// facade in the run, banner and interstitial requests are dropped with a line in the debug log; without a
// rewarded checker a rewarded request fails at once.
// Relies on: AdsWrapper, RewardedAdsChecker, DebugManager.
#include <functional>

#include "platform/services/ad_network.h"

namespace game {

class MenuAds {
 public:
  virtual ~MenuAds() = default;

  [[nodiscard]] virtual bool FacadePresent() const = 0;
  virtual void ShowBanner(platform::AdPosition position) = 0;           // the standard small banner
  virtual void ShowMediumRectangle(platform::AdPosition position) = 0;  // the large box banner
  virtual void HideAllBanners() = 0;
  virtual void ShowInterstitial() = 0;
  virtual void ShowRewardedAd(std::function<void()> onSuccess, std::function<void()> onFail) = 0;

  [[nodiscard]] static MenuAds& Current();
  static void Set(MenuAds* ads) noexcept;
};

}  // namespace game
