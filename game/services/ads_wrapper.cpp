/*
 * Routes banner, interstitial and rewarded requests to the managers behind them. A new banner goes
 * through HideAllBanner and then a delayed routine, while _currentBanner changes at once, so it
 * records what was asked for, not what is on screen yet. RewardedAdsChecker shares none of that
 * state and compares the waterfall positions of two managers on each request.
 */
#include "game/services/ads_wrapper.h"

#include "game/core/pref_manager.h"
#include "game/services/debug_manager.h"
#include "game/services/petrel_manager.h"
#include "game/services/rewarded_interstital_manager.h"
#include "game/services/vireo_ads_manager.h"
#include "platform/scene/reflect.h"

namespace game {

using platform::AdPosition;
using platform::AdSize;

void AdsWrapper::SingletonAwake() {
  // A key never stored reads as 0, so the networks start without consent until a 1 has been saved.
  const bool consent = PrefManager::LoadInt(ConsentValue, 0) == 1;
  VarnAdsManager::InitializeAds(consent, [] { DebugManager::CustomLog("AdsWrapper: the advertising networks are ready"); });
}

void AdsWrapper::HideAllBanner() {
  VarnAdsManager::HideBannerAd();
  StartRoutine(HideLargeLater());
  _currentBanner = CurrentBanner::Nothing;
}

platform::Routine AdsWrapper::HideLargeLater() {
  co_await platform::WaitForSecondsRealtime{0.05f};
  VarnAdsManager::HideLargeBanner();
}

platform::Routine AdsWrapper::ShowLater(bool big, AdSize size, AdPosition position) {
  // Both waits must stay above the 0.05 s of HideLargeLater. ShowBigBanner starts that hide just
  // before this routine, and with a shorter wait here the hide would take down the new large
  // banner.
  co_await platform::WaitForSecondsRealtime{big ? 0.2f : 0.11f};
  if (big) VarnAdsManager::ShowRectBanner(size, position);
  else VarnAdsManager::ShowBannerAd(size, position);
}

void AdsWrapper::ShowBanner(AdSize size, AdPosition position) {
  HideAllBanner();
  StartRoutine(ShowLater(false, size, position));
  // Set after HideAllBanner, which resets it to Nothing.
  _currentBanner = CurrentBanner::Smart;
  _prevoisAdSize = size;
  _prevoisAdPos = position;
}

void AdsWrapper::ShowBigBanner(AdSize size, AdPosition position) {
  HideAllBanner();
  StartRoutine(ShowLater(true, size, position));
  _currentBanner = CurrentBanner::Big;
  _prevoisAdSize = size;
  _prevoisAdPos = position;
}

void AdsWrapper::HideBanner() {
  VarnAdsManager::HideBannerAd();
  _currentBanner = CurrentBanner::Nothing;
}

void AdsWrapper::HideBigBanner() {
  VarnAdsManager::HideLargeBanner();
  _currentBanner = CurrentBanner::Nothing;
}

void AdsWrapper::ShowInterstitial() { VarnAdsManager::ShowInterstitialAd(); }

void AdsWrapper::ShowRewardedAd(Callback onSuccess, Callback onFail) {
  PetrelManager* primary = PetrelManager::sharedManager();
  if (primary && primary->isRewardedAdAvailable()) {
    VarnAdsManager::ShowRewardedAd(std::move(onSuccess), std::move(onFail));
  } else if (VireoAdsManager* secondary = VireoAdsManager::Instance()) {
    secondary->ShowRewardedAd(std::move(onSuccess), std::move(onFail));
  } else {
    DebugManager::CustomLog("AdsWrapper: no rewarded video on either network");
  }
}

// Remembers only the state at this call: with Smart current, a first call stores Smart and sets
// the current banner to Nothing, so a second call stores Nothing and ShowPreviousCurrentBanner has
// nothing to bring back.
void AdsWrapper::HideCurrentBanner() {
  switch (_currentBanner) {
    case CurrentBanner::Nothing:
      _previousBanner = CurrentBanner::Nothing;
      HideAllBanner();
      break;
    case CurrentBanner::Smart:
      _previousBanner = CurrentBanner::Smart;
      HideBanner();
      break;
    case CurrentBanner::Big:
      _previousBanner = CurrentBanner::Big;
      HideBigBanner();
      break;
  }
  _currentBanner = CurrentBanner::Nothing;
}

void AdsWrapper::ShowPreviousCurrentBanner() {
  if (!RespawnPreviousBanner) return;
  // Both kinds of banner share one stored size and position, those of the latest request.
  if (_previousBanner == CurrentBanner::Smart) ShowBanner(_prevoisAdSize, _prevoisAdPos);
  else if (_previousBanner == CurrentBanner::Big) ShowBigBanner(_prevoisAdSize, _prevoisAdPos);
}

void AdsWrapper::Describe(platform::TypeBuilder<AdsWrapper>& t) {
  t.Field("RespawnPreviousBanner", &AdsWrapper::RespawnPreviousBanner);
}

// --- RewardedAdsChecker -------------------------------------------------------------------------------

void RewardedAdsChecker::ShowRewardedAd(Callback callBackSuccess, Callback CallBackFail) {
  RewardedAdsChecker* checker = Instance();
  if (!checker) {
    DebugManager::CustomLog("RewardedAdsChecker: no checker in this run; rewarded request dropped");
    return;
  }
  checker->Show(std::move(callBackSuccess), std::move(CallBackFail));
}

void RewardedAdsChecker::Show(Callback callBackSuccess, Callback CallBackFail) {
  // The wrapper lets callers pass an empty failure callback and logs each failure after running
  // theirs.
  Callback fail = [inner = std::move(CallBackFail)] {
    if (inner) inner();
    DebugManager::CustomLog("Rewarded Call Failed");
  };
  PetrelManager* video = PetrelManager::sharedManager();
  RewardedInterstitalManager* interstitial = RewardedInterstitalManager::Instance();
  const int v = video ? video->rewardedIndex : 0;
  const int r = interstitial ? interstitial->RewardedIndex : 0;
  // The video is chosen only when the interstitial index is 3 or more and the video's is lower: 1
  // against 3 picks the video, while 0 against 2 or 3 against 3 goes to the interstitial.
  if (v < r && r > 2) {
    if (video) video->ShowRewardedAd(std::move(callBackSuccess), std::move(fail));
    return;
  }
  if (interstitial) {
    interstitial->ShowRewardedInterstitialAd(std::move(callBackSuccess), std::move(fail));
    return;
  }
  // No rewarded-interstitial manager at all: as with nothing loaded, the failure path runs.
  fail();
}

}  // namespace game
