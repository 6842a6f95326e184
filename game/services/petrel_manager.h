#pragma once
// The primary advertising network's managers and the forwarding layer the ad facade calls.
//
// PetrelManager (one per process, a persistent singleton): banners in the small, large and exit slots,
// interstitials and rewarded videos of the primary network. Each format walks its list of ad units (a
// waterfall) when a load fails: position 0 on a fresh load, one further on each failure, and after the
// last unit it stops until the next fresh load. Every request carries "npa" = "0" with consent, "1"
// without. The SDK answers on its own thread: load and show events are handed to the main thread
// (ads::OnMain) before any field changes; a rewarded video's reward only sets the atomic `isRewarded`,
// which Update reads in the next frame to run `RewardHandle` there, once.
// VarnAdsManager (static): what the facade calls; it forwards to PetrelManager, falls back to the
// secondary network for interstitials and keeps app-open advertisements away around full-screen ones.
// Relies on: the simulated primary network (platform/services/ad_network.h), AdBuildSettings for the
// units, AdTimeHold, AppOpenAdManager::bShowOpenAppNow, RewardedInterstitalManager (reloaded after a
// rewarded video), VireoAdsManager (the fallback). Never: sends a request before the network is
// initialised (a debug line instead), or runs a game callback on the SDK's thread.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/services/scene_singleton.h"
#include "platform/services/ad_network.h"

namespace game {

class PetrelManager final : public SceneSingletonPersistent<PetrelManager> {
 public:
  static constexpr const char* TAG = "PetrelManager";
  using Callback = std::function<void()>;

  // The live manager; when none is registered yet, the one in the loaded scenes (or null).
  static PetrelManager* sharedManager();

  Callback RewardHandle;
  bool _bTestAds = false;
  [[nodiscard]] bool bTestAds() const noexcept { return _bTestAds; }
  std::string AppID;
  std::vector<std::string> interID, bannerID, BigBannerID, rewardedID, BigBannerExitID;
  // The SDK objects held (0: none): ad ids for full-screen formats, view ids for banners.
  int interstitial = 0, bannerView = 0, largeBannerView = 0, largeBannerExitView = 0, rewardedAd = 0;
  bool consent = false;
  bool isInitialized = false;
  // Set on the SDK's thread when a reward is earned, read (and cleared) in Update.
  std::shared_ptr<std::atomic<bool>> isRewarded = std::make_shared<std::atomic<bool>>(false);
  int interIndex = 0, rewardedIndex = 0, bannerIndex = 0, BigBannerIndex = 0, BigBannerExitIndex = 0;
  bool isInterLoading = false, isRewardedLoading = false, isBannerLoading = false, isBigBannerLoading = false,
       isBigBannerExitLoading = false;
  platform::AdSize bannerAdSize, largeBannerAdSize, largeBannerExitAdSize;
  platform::AdPosition bannerAdPosition = platform::AdPosition::Top, largeBannerAdPosition = platform::AdPosition::Top,
                       largeBannerExitAdPosition = platform::AdPosition::Top;

  [[nodiscard]] bool IsInitialized() const noexcept { return isInitialized; }
  void initializeAds(bool consentGiven, Callback callBack);
  void ShowBannerAd(platform::AdSize size, platform::AdPosition position);
  void HideBannerAd();
  void ShowLargeBannerAd(platform::AdSize size, platform::AdPosition position);
  void HideLargeBannerAd();
  void ShowLargeBannerExitAd(platform::AdSize size, platform::AdPosition position);
  void HideLargeBannerExitAd();
  void LoadInterstitial();
  [[nodiscard]] bool isInterstitialAdAvailable();
  void ShowInterstitialAd();
  void LoadRewardedAd();
  [[nodiscard]] bool isRewardedAdAvailable();
  void ShowRewardedAd(Callback callBackSuccess, Callback CallBackFail);
  [[nodiscard]] int GetRewardedIndex() const noexcept { return rewardedIndex; }
  // Delayed call (3 s after a full-screen advertisement): app-open advertisements may show again.
  void Lateee();

  void Update() override;
  static void Describe(platform::TypeBuilder<PetrelManager>& t);

 protected:
  void SingletonAwake() override;
  void OnDestroy() override;

 private:
  struct Slot;
  Slot SlotOf(int which);
  [[nodiscard]] platform::AdExtras Extras() const;
  [[nodiscard]] bool Ready(const char* what) const;
  void LoadInterUnit();
  void LoadRewardedUnit();
  void ShowSlot(int which, platform::AdSize size, platform::AdPosition position);
  void LoadSlotUnit(int which);
  void HideSlot(int which);
  void OnSlotAnswer(int which, int viewId, const std::string& error);
};

class VarnAdsManager {
 public:
  using Callback = std::function<void()>;
  static constexpr const char* TAG = "VarnAdsManager";
  static inline bool m_consent = false;
  static inline bool isInitialized = false;
  static inline Callback _delegateCallBack, CB_S, CB_F;
  [[nodiscard]] static bool IsInitialized() noexcept { return isInitialized; }

  static void InitializeAds(bool consent, Callback callBack);
  static void ShowBannerAd(platform::AdSize size, platform::AdPosition position);
  static void HideBannerAd();
  static void ShowRectBanner(platform::AdSize size, platform::AdPosition position);
  static void ShowRectBannerExit(platform::AdSize size, platform::AdPosition position);
  static void HideLargeBanner();
  static void HideLargeBannerExit();
  static void ShowInterstitialAd();
  static void ShowRewardedAd(Callback callback_Success, Callback callback_Failure);
  static void Reset();
};

}  // namespace game
