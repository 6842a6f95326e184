#pragma once
// The secondary advertising network.
// VireoAdsManager (one per process, a persistent singleton): the fallback for interstitials (its
// non-rewarded video) and rewarded videos. It initialises the network with its game id and test mode and
// then loads both placements. A rewarded show runs the success callback when the network reports the
// show complete, however it completed (watched or skipped), and never the failure callback; a failed show
// is a debug line. After every show the placement loads again and app-open advertisements may show 3 s
// later.
// VireoAdsHandler (one per process, stand-alone): the same network seen from a second component that
// the game does not call for its flows; while one of its shows is on, the game's time stands still, and
// afterwards the scale in force before comes back (a paused game stays paused).
// Both hand the network's callbacks (SDK thread) to the main thread before acting.
// Relies on: the simulated secondary network, AdBuildSettings (game ids), AdTimeHold, AppOpenAdManager.
#include <functional>
#include <map>
#include <string>

#include "game/services/scene_singleton.h"
#include "platform/services/ad_network.h"

namespace game {

class VireoAdsManager final : public SceneSingletonPersistent<VireoAdsManager> {
 public:
  using Callback = std::function<void()>;
  [[nodiscard]] static VireoAdsManager* Instance() noexcept { return SceneSingletonPersistent<VireoAdsManager>::Instance(); }

  std::string GAME_ID;
  std::string BANNER_PLACEMENT = "banner";
  std::string VIDEO_PLACEMENT = "Interstitial_Android";
  std::string REWARDED_VIDEO_PLACEMENT = "Rewarded_Android";
  platform::AdPosition bannerPosition = platform::AdPosition::Bottom;
  bool testMode = true;
  bool showBanner = false;
  static inline std::function<void(const std::string&)> OnDebugLog;
  Callback CurrentCallBackSucess, CurrentCallBackFailure;

  void Initialize();
  void LoadRewardedAd();
  void ShowRewardedAd(Callback callBackSuccess, Callback callBackFail);
  void LoadNonRewardedAd();
  void ShowNonRewardedAd();
  void ToggleBanner() { showBanner = !showBanner; }
  void ToggleTestMode(bool isOn) { testMode = isOn; }
  void Lateee();
  // The placement's loaded advertisement (0: none).
  [[nodiscard]] int Loaded(const std::string& placement) const;

  static void Describe(platform::TypeBuilder<VireoAdsManager>& t);

 protected:
  void SingletonAwake() override;

 private:
  void Load(const std::string& placement, platform::AdFormat format);
  void Show(const std::string& placement);
  void OnShowComplete(const std::string& placement);
  void DebugLine(const std::string& line) const;
  std::map<std::string, int> loaded_;
};

class VireoAdsHandler final : public platform::Behaviour {
 public:
  [[nodiscard]] static VireoAdsHandler* Instance() noexcept { return instance_.Get(); }

  std::string _androidGameId, _iOSGameId, _gameId;
  bool _testMode = true;
  std::string Rewarded_ID = "Rewarded_Android";
  std::string Interstitial_ID = "Interstitial_Android";
  bool _rewardedReadyStatus = false;

  void LoadRewarded();
  void LoadInterstitial();
  void ShowRewarded();
  void ShowInterstitial();
  void Lateee();

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::TypeBuilder<VireoAdsHandler>& t);

 private:
  void Load(const std::string& placement, platform::AdFormat format);
  void Show(const std::string& placement);
  static inline platform::Ref<VireoAdsHandler> instance_;
  std::map<std::string, int> loaded_;
};

}  // namespace game
