#pragma once
// ResultAds: what the result panels need from the advertising services, in one narrow place: hide every
// banner, show the large banner (medium rectangle, top left), show an interstitial, and show a rewarded
// advertisement that calls back on success or failure. `Current()` answers the game's own services; a
// test or tool may put another in with `Set` (null puts the game's own back).
// Without an ad facade running, banner and interstitial requests are dropped with a line in the debug log
// and a rewarded request fails at once (the panels then go on without the reward).
// Relies on: DebugManager. Never: runs a callback twice, or both of them for one request.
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
