/*
 * Two components drive one shared ad network, and each keeps its own map from placement name to
 * loaded ad id, where 0 means there is nothing to show. An ad is loaded, shown and closed, and the
 * close event asks for the next load of the same placement. Network callbacks go through
 * ads::OnMain before they touch a component. Opening and closing also take and release the game's
 * time hold, and three seconds after a close Lateee() sets the shared app-open flag back to true.
 */
#include "game/services/vireo_ads_manager.h"

#include "game/services/ad_settings.h"
#include "game/services/ad_support.h"
#include "game/services/app_open_ad_manager.h"
#include "game/services/debug_manager.h"
#include "platform/scene/reflect.h"

namespace game {

// --- VireoAdsManager ----------------------------------------------------------------------------------

void VireoAdsManager::DebugLine(const std::string& line) const {
  DebugManager::CustomLog("VireoAdsManager: " + line);
  if (OnDebugLog) OnDebugLog(line);
}

void VireoAdsManager::SingletonAwake() {
  // An id set on the component wins, and the build settings fill in only an empty one. This has to
  // happen before Initialize(), which reports the id in its log line.
  if (GAME_ID.empty()) GAME_ID = AdBuildSettings::Current().secondaryGameId;
  Initialize();
}

void VireoAdsManager::Initialize() {
  platform::SimulatedAdNetwork* net = ads::Secondary();
  if (!net) return;
  // The network is shared with VireoAdsHandler, so it may already be up. The two loads below run
  // only from the callback of an initialisation started here.
  if (net->initialized()) return;
  DebugLine("initialising game " + GAME_ID + (testMode ? " (test mode)" : ""));
  net->Initialize(ads::OnMain(this, [](VireoAdsManager& m) {
    m.DebugLine("initialised");
    m.LoadRewardedAd();
    m.LoadNonRewardedAd();
  }));
}

void VireoAdsManager::Load(const std::string& placement, platform::AdFormat format) {
  platform::SimulatedAdNetwork* net = ads::Secondary();
  if (!net) return;
  // The placement is captured by value because the answer arrives after this call has returned,
  // when the reference passed in may no longer be valid.
  net->Load({format, placement, {}}, ads::OnMain(this, [placement](VireoAdsManager& m, int adId, std::string error) {
              if (!error.empty()) {
                m.DebugLine("failed to load " + placement + ": " + error);
                return;
              }
              // The first load of a placement creates its slot as 0, so the destroy below runs
              // only when an earlier ad was never shown. Without it, overwriting the slot would
              // drop the one id this class holds for releasing that ad.
              int& slot = m.loaded_[placement];
              if (slot && ads::Secondary()) ads::Secondary()->Destroy(slot);
              slot = adId;
              m.DebugLine("loaded " + placement);
            }));
}

int VireoAdsManager::Loaded(const std::string& placement) const {
  // The lookup uses find because operator[] would add an entry and is not allowed in a const
  // method. A placement that never loaded therefore reads the same as one already used.
  auto it = loaded_.find(placement);
  return it == loaded_.end() ? 0 : it->second;
}

void VireoAdsManager::LoadRewardedAd() { Load(REWARDED_VIDEO_PLACEMENT, platform::AdFormat::Rewarded); }
void VireoAdsManager::LoadNonRewardedAd() { Load(VIDEO_PLACEMENT, platform::AdFormat::Interstitial); }

void VireoAdsManager::ShowRewardedAd(Callback callBackSuccess, Callback callBackFail) {
  AppOpenAdManager::bShowOpenAppNow() = false;
  // Both callbacks are stored before Show(), since the close event reaches them only through these
  // members, in OnShowComplete().
  CurrentCallBackSucess = std::move(callBackSuccess);
  CurrentCallBackFailure = std::move(callBackFail);
  Show(REWARDED_VIDEO_PLACEMENT);
}

void VireoAdsManager::ShowNonRewardedAd() { Show(VIDEO_PLACEMENT); }

void VireoAdsManager::Show(const std::string& placement) {
  platform::SimulatedAdNetwork* net = ads::Secondary();
  const int id = Loaded(placement);
  if (!net || !id) {
    DebugLine("show failure for " + placement + ": nothing loaded");
    return;
  }
  // The id is given up before the show starts, so a second call during this show stops at the
  // check above. With ad 7 loaded, the slot goes from 7 to 0 here and stays 0 until the next load
  // succeeds.
  loaded_[placement] = 0;
  platform::SimulatedAdNetwork::ShowEvents events;
  // The time hold begins only once the ad has really opened and ends in the closed event, so a
  // show that fails to open takes no hold.
  events.opened = ads::OnMain(this, [placement](VireoAdsManager& m) {
    m.DebugLine("show start " + placement);
    AdTimeHold::Begin();
  });
  events.failedToShow = ads::OnMain(this, [placement](VireoAdsManager& m, std::string error) {
    m.DebugLine("show failure for " + placement + ": " + error);
  });
  events.closed = ads::OnMain(this, [placement](VireoAdsManager& m, bool watched) {
    AdTimeHold::End();
    m.DebugLine("show complete " + placement + (watched ? " (completed)" : " (skipped)"));
    m.OnShowComplete(placement);
  });
  net->Show(id, std::move(events));
}

void VireoAdsManager::OnShowComplete(const std::string& placement) {
  Invoke("Lateee", 3.0f);
  if (placement == VIDEO_PLACEMENT) {
    LoadNonRewardedAd();
  } else if (placement == REWARDED_VIDEO_PLACEMENT) {
    // The callback is moved out and both members are cleared before it runs. If it calls
    // ShowRewardedAd() itself, the pair stored by that call is not wiped afterwards.
    Callback success = std::move(CurrentCallBackSucess);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    CurrentCallBackSucess = nullptr;
    CurrentCallBackFailure = nullptr;
    if (success) success();
    LoadRewardedAd();
  }
}

void VireoAdsManager::Lateee() { AppOpenAdManager::bShowOpenAppNow() = true; }

void VireoAdsManager::Describe(platform::TypeBuilder<VireoAdsManager>& t) {
  t.Field("GAME_ID", &VireoAdsManager::GAME_ID)
      .Field("BANNER_PLACEMENT", &VireoAdsManager::BANNER_PLACEMENT)
      .Field("VIDEO_PLACEMENT", &VireoAdsManager::VIDEO_PLACEMENT)
      .Field("REWARDED_VIDEO_PLACEMENT", &VireoAdsManager::REWARDED_VIDEO_PLACEMENT)
      .Field("testMode", &VireoAdsManager::testMode)
      .Field("showBanner", &VireoAdsManager::showBanner);
  // Invoke() in OnShowComplete() names this method by string, so the two spellings have to stay
  // the same.
  t.Call("Lateee", &VireoAdsManager::Lateee);
}

// --- VireoAdsHandler ----------------------------------------------------------------------------------

namespace {
void HandlerLog(const std::string& line) { DebugManager::CustomLog("VireoAdsHandler: " + line); }
}  // namespace

void VireoAdsHandler::Awake() {
  // The first living component keeps the instance role, and a later one leaves here before it
  // fills in ids or loads anything.
  if (VireoAdsHandler* existing = instance_.Get(); existing && existing != this) return;
  instance_ = this;
  const AdBuildSettings& build = AdBuildSettings::Current();
  if (_androidGameId.empty()) _androidGameId = build.androidGameId;
  if (_iOSGameId.empty()) _iOSGameId = build.iosGameId;
  platform::SimulatedAdNetwork* net = ads::Secondary();
  if (!net) return;
  // With the network already up there is no initialisation callback to wait for, so the loads
  // start directly and _gameId is left as it was.
  if (net->initialized()) {
    LoadRewarded();
    LoadInterstitial();
    return;
  }
#if defined(__APPLE__)
  // The choice is made at compile time: Apple builds take the iOS id, and every other build takes
  // the Android one.
  _gameId = _iOSGameId;
#else
  _gameId = _androidGameId;
#endif
  HandlerLog("initialising game " + _gameId);
  net->Initialize(ads::OnMain(this, [](VireoAdsHandler& h) { h.LoadInterstitial(); }));
}

void VireoAdsHandler::OnDestroy() {
  // Only the registered instance clears the reference, so destroying a duplicate leaves the first
  // one reachable.
  if (instance_.Get() == this) instance_ = nullptr;
}

void VireoAdsHandler::Load(const std::string& placement, platform::AdFormat format) {
  platform::SimulatedAdNetwork* net = ads::Secondary();
  if (!net) return;
  net->Load({format, placement, {}}, ads::OnMain(this, [placement](VireoAdsHandler& h, int adId, std::string error) {
              // Any placement arriving keeps app-open advertisements away.
              AppOpenAdManager::bShowOpenAppNow() = false;
              if (!error.empty()) {
                HandlerLog("failed to load " + placement + ": " + error);
                return;
              }
              h.loaded_[placement] = adId;
              // The ready flag follows the rewarded slot alone: it is set when that ad arrives and
              // cleared in Show() when the ad is used.
              if (placement == h.Rewarded_ID) h._rewardedReadyStatus = true;
            }));
}

void VireoAdsHandler::LoadRewarded() {
  AppOpenAdManager::bShowOpenAppNow() = false;
  Load(Rewarded_ID, platform::AdFormat::Rewarded);
}
void VireoAdsHandler::LoadInterstitial() { Load(Interstitial_ID, platform::AdFormat::Interstitial); }
void VireoAdsHandler::ShowRewarded() { Show(Rewarded_ID); }
void VireoAdsHandler::ShowInterstitial() { Show(Interstitial_ID); }

void VireoAdsHandler::Show(const std::string& placement) {
  platform::SimulatedAdNetwork* net = ads::Secondary();
  auto it = loaded_.find(placement);
  // This covers a missing network, a placement that never loaded and one whose ad was already
  // used. The end() test must come before it->second is read.
  if (!net || it == loaded_.end() || !it->second) {
    HandlerLog("nothing loaded for " + placement);
    return;
  }
  // The id is copied first because `it` points at the map entry that the next line sets to 0.
  const int id = it->second;
  it->second = 0;
  if (placement == Rewarded_ID) _rewardedReadyStatus = false;
  platform::SimulatedAdNetwork::ShowEvents events;
  // Show start stops the game's time; show complete gives back the scale in force before it (a paused
  // game stays paused rather than being set running).
  events.opened = ads::OnMain(this, [](VireoAdsHandler&) { AdTimeHold::Begin(); });
  events.failedToShow = ads::OnMain(this, [placement](VireoAdsHandler&, std::string error) {
    HandlerLog("show failure for " + placement + ": " + error);
  });
  events.closed = ads::OnMain(this, [placement](VireoAdsHandler& h, bool) {
    AdTimeHold::End();
    h.Invoke("Lateee", 3.0f);
    // Anything other than Rewarded_ID counts as the interstitial. LoadRewarded() also lowers the
    // app-open flag at once, ahead of the delayed Lateee().
    if (placement == h.Rewarded_ID) h.LoadRewarded();
    else h.LoadInterstitial();
  });
  net->Show(id, std::move(events));
}

void VireoAdsHandler::Lateee() { AppOpenAdManager::bShowOpenAppNow() = true; }

void VireoAdsHandler::Describe(platform::TypeBuilder<VireoAdsHandler>& t) {
  t.Field("_androidGameId", &VireoAdsHandler::_androidGameId)
      .Field("_iOSGameId", &VireoAdsHandler::_iOSGameId)
      .Field("_testMode", &VireoAdsHandler::_testMode)
      .Field("Rewarded_ID", &VireoAdsHandler::Rewarded_ID)
      .Field("Interstitial_ID", &VireoAdsHandler::Interstitial_ID);
  t.Call("Lateee", &VireoAdsHandler::Lateee);
}

}  // namespace game
