#pragma once
// AppOpenAdManager (one per process, a persistent singleton): the primary network's app-open
// advertisements. It loads one at creation (with `firstRunOnly`, the first that loads shows at once) and
// shows one when the game comes back from the background, unless `bShowOpenAppNow` is clear: every
// other full-screen advertisement clears it while it opens and sets it again 3 s after it closes, so
// coming back from an advertisement never brings up another. Around an app-open advertisement the
// facade's banner is hidden and afterwards shown again. Requests are personalised only when the stored
// "ConsentValue" is 2 ("npa" = "0"), else "npa" = "1". Its waterfall position continues from where the
// last load stopped.
// Relies on: the simulated primary network, AdBuildSettings, AdsWrapper (banner memory), AdTimeHold,
// PrefManager. Never: shows two at once, or one while the flag is clear.
#include <string>
#include <vector>

#include "game/services/scene_singleton.h"

namespace game {

class AppOpenAdManager final : public SceneSingletonPersistent<AppOpenAdManager> {
 public:
  [[nodiscard]] static AppOpenAdManager* Instance() noexcept {
    return SceneSingletonPersistent<AppOpenAdManager>::Instance();
  }

  std::vector<std::string> AppOpenID;
  bool TestAds = false;
  int ad = 0;  // the loaded advertisement's id, 0 for none
  [[nodiscard]] bool IsAdAvailable() const noexcept { return ad != 0; }
  bool isShowingAd = false;
  bool firstRunOnly = false;
  int appOpenIndex = 0;
  // May an app-open advertisement be shown now (process-wide, written by the other managers).
  static bool& bShowOpenAppNow() noexcept { return _bShowOpenAppNow; }
  static inline bool _bShowOpenAppNow = true;

  void LoadAd();
  void ShowAdIfAvailable();
  void ShowAppOpen();
  void OnApplicationPause(bool paused) override;

  static void Describe(platform::TypeBuilder<AppOpenAdManager>& t);

 protected:
  void SingletonAwake() override;

 private:
  void Show();
  void GiveBannerBack();
  bool loading_ = false;
  bool showWhenLoaded_ = false;  // a return from the background is waiting for its advertisement
  bool bannerHidden_ = false;    // the facade's banner was hidden for an app-open advertisement
};

}  // namespace game
