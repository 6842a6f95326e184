#pragma once
// The two entry points through which game code reaches advertising; neither talks to a network itself.
//
// AdsWrapper (one per process, a persistent singleton): starts the networks with the player's stored
// consent ("setConsent" = 1), shows and hides banners and shows interstitials. Banner changes are
// ordered by real-time delays, so they also happen while the game is paused or slowed: a hide-all hides
// the small slot at once and the large slot 0.05 s later; a new banner shows 0.11 s (small) or 0.2 s
// (large) after its own hide-all, so at most one banner shows at a time. A delayed show still runs when
// another request arrives meanwhile; the later request's hide-all and delay then replace it.
// HideCurrentBanner remembers what showed; ShowPreviousCurrentBanner brings it back only with
// `RespawnPreviousBanner`.
//
// RewardedAdsChecker (one per process, a persistent singleton): the rewarded advertisement every reward
// button uses. It picks the rewarded interstitial, or the rewarded video when the rewarded-interstitial
// waterfall has moved past its third unit and the video's sits earlier. A rewarded interstitial runs the
// success callback when the reward is earned, or the failure callback when there is none to show or it
// closes without a reward; a rewarded video runs only the success callback, the frame after the reward.
// Either way at most one callback runs, once, on the main thread.
// Relies on: VarnAdsManager, PetrelManager, RewardedInterstitalManager, VireoAdsManager, PrefManager,
// platform routines on real time. Never: calls a network directly.
#include <functional>

#include "game/services/scene_singleton.h"
#include "platform/services/ad_network.h"
#include "platform/time/routine.h"

namespace game {

class AdsWrapper final : public SceneSingletonPersistent<AdsWrapper> {
 public:
  using Callback = std::function<void()>;
  enum class CurrentBanner : int32_t { Nothing = 0, Smart = 1, Big = 2 };

  [[nodiscard]] static AdsWrapper* Instance() noexcept { return SceneSingletonPersistent<AdsWrapper>::Instance(); }
  static constexpr const char* ConsentValue = "setConsent";

  bool RespawnPreviousBanner = false;
  CurrentBanner _currentBanner = CurrentBanner::Nothing;
  CurrentBanner _previousBanner = CurrentBanner::Nothing;
  platform::AdSize _prevoisAdSize;
  platform::AdPosition _prevoisAdPos = platform::AdPosition::Top;

  void ShowBanner(platform::AdSize size, platform::AdPosition position);
  void ShowBigBanner(platform::AdSize size, platform::AdPosition position);
  void HideBanner();
  void HideBigBanner();
  void HideAllBanner();
  void ShowInterstitial();
  void ShowRewardedAd(Callback onSuccess, Callback onFail);
  void HideCurrentBanner();
  void ShowPreviousCurrentBanner();

  static void Describe(platform::TypeBuilder<AdsWrapper>& t);

 protected:
  void SingletonAwake() override;

 private:
  platform::Routine HideLargeLater();
  platform::Routine ShowLater(bool big, platform::AdSize size, platform::AdPosition position);
};

class RewardedAdsChecker final : public SceneSingletonPersistent<RewardedAdsChecker> {
 public:
  using Callback = std::function<void()>;
  [[nodiscard]] static RewardedAdsChecker* Instance() noexcept {
    return SceneSingletonPersistent<RewardedAdsChecker>::Instance();
  }

  // The rewarded advertisement of every reward button. Without a checker in the run the request is
  // dropped with a debug line (no callback runs).
  static void ShowRewardedAd(Callback callBackSuccess, Callback CallBackFail);

  static void Describe(platform::TypeBuilder<RewardedAdsChecker>&) {}

 private:
  void Show(Callback callBackSuccess, Callback CallBackFail);
};

}  // namespace game
