/*
 * Connects the menu's advertising interface to the game's services. Calls go through
 * MenuAds::Current, which picks the replacement stored by Set or else the one shared GameMenuAds.
 * That object looks its service up again on each request, so one that appears or disappears later
 * is noticed.
 */
#include "game/menu/menu_ads.h"

#include "game/services/ads_wrapper.h"
#include "game/services/debug_manager.h"

namespace game {
namespace {

class GameMenuAds final : public MenuAds {
 public:
  [[nodiscard]] bool FacadePresent() const override { return AdsWrapper::Instance() != nullptr; }
  void ShowBanner(platform::AdPosition position) override {
    if (AdsWrapper* ads = AdsWrapper::Instance()) ads->ShowBanner(platform::AdSize::Banner(), position);
    else DebugManager::CustomLog("menu: no ad facade; banner dropped");
  }
  void ShowMediumRectangle(platform::AdPosition position) override {
    if (AdsWrapper* ads = AdsWrapper::Instance()) ads->ShowBigBanner(platform::AdSize::MediumRectangle(), position);
    else DebugManager::CustomLog("menu: no ad facade; medium rectangle dropped");
  }
  void HideAllBanners() override {
    if (AdsWrapper* ads = AdsWrapper::Instance()) ads->HideAllBanner();
    else DebugManager::CustomLog("menu: no ad facade; hide-all-banners dropped");
  }
  void ShowInterstitial() override {
    if (AdsWrapper* ads = AdsWrapper::Instance()) ads->ShowInterstitial();
    else DebugManager::CustomLog("menu: no ad facade; interstitial dropped");
  }
  void ShowRewardedAd(std::function<void()> onSuccess, std::function<void()> onFail) override {
    // Rewarded requests depend on the checker alone, so FacadePresent does not tell whether they
    // can succeed.
    if (RewardedAdsChecker::Instance()) {
      RewardedAdsChecker::ShowRewardedAd(std::move(onSuccess), std::move(onFail));
      return;
    }
    DebugManager::CustomLog("menu: no rewarded checker; Rewarded Call Failed");
    // Calling an empty std::function would throw, hence the test.
    if (onFail) onFail();
  }
};

GameMenuAds& Own() {
  static GameMenuAds ads;
  return ads;
}

// Not owned: an object passed to Set must outlive its use or be replaced first.
MenuAds* override_ = nullptr;

}  // namespace

MenuAds& MenuAds::Current() { return override_ ? *override_ : Own(); }
void MenuAds::Set(MenuAds* ads) noexcept { override_ = ads; }

}  // namespace game
