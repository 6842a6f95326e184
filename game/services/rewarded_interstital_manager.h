#pragma once
// RewardedInterstitalManager (one per process, a persistent singleton): the primary network's rewarded
// interstitials. It loads one at creation and after every show. Its waterfall position is never reset:
// a failed load moves on to the next unit (until the last), and every later load starts where the last
// one stopped. Showing: no advertisement loaded runs the failure callback at once; otherwise the reward
// runs the success callback, and a close without a reward runs the failure callback, each at most once
// per show and always on the main thread (the SDK's events are handed over first). A show that the
// network refuses counts as closed without a reward.
// Relies on: the simulated primary network, AdBuildSettings, AdTimeHold, AppOpenAdManager, PetrelManager
// (a fresh rewarded-video load after each show). Never: runs both callbacks for one show.
#include <functional>
#include <string>
#include <vector>

#include "game/services/scene_singleton.h"

namespace game {

class RewardedInterstitalManager final : public SceneSingletonPersistent<RewardedInterstitalManager> {
 public:
  using Callback = std::function<void()>;
  [[nodiscard]] static RewardedInterstitalManager* Instance() noexcept {
    return SceneSingletonPersistent<RewardedInterstitalManager>::Instance();
  }

  bool TestAds = false;
  std::vector<std::string> RewardedInterstitialID;
  int _ad = 0;  // the loaded advertisement's id, 0 for none
  [[nodiscard]] int ad() const noexcept { return _ad; }
  [[nodiscard]] bool IsAdAvailable() const noexcept { return _ad != 0; }
  bool isShowingAd = false;
  int RewardedIndex = 0;
  Callback SuccessCalback, FailCalback;
  bool rewardRecieved = false;

  void LoadRewardedInterstitial();
  void ShowRewardedInterstitialAd(Callback SucessCallback, Callback FailureCallback);
  [[nodiscard]] int GetRewardedIndex() const noexcept { return RewardedIndex; }
  void CheckIFAdISAVAILABLE() const;
  void Lateee();

  static void Describe(platform::TypeBuilder<RewardedInterstitalManager>& t);

 protected:
  void SingletonAwake() override;

 private:
  void OnDismissed();
  bool loading_ = false;
  int showing_ = 0;  // the id on show
};

}  // namespace game
