/*
 * Loads app-open ads from a list of units and shows them on the first load, on request or when the
 * app returns to the foreground. LoadAd walks the list, Show presents the held ad, and its closed
 * event starts the next load. Callbacks arrive through ads::OnMain, so the flags they share with
 * the methods change on the main thread.
 */
#include "game/services/app_open_ad_manager.h"

#include "game/core/pref_manager.h"
#include "game/services/ad_settings.h"
#include "game/services/ad_support.h"
#include "game/services/ads_wrapper.h"
#include "game/services/debug_manager.h"
#include "platform/scene/reflect.h"

namespace game {
namespace {
void Log(const std::string& line) { DebugManager::CustomLog("AppOpenAdManager: " + line); }
}  // namespace

void AppOpenAdManager::SingletonAwake() {
  const AdBuildSettings& build = AdBuildSettings::Current();
  // TestAds overrides a list set in the scene; otherwise ads.json fills in only an empty one.
  if (TestAds) AppOpenID = build.Units("appOpen", true);
  else if (AppOpenID.empty()) AppOpenID = build.Units("appOpen", false);
  LoadAd();
  _bShowOpenAppNow = true;
}

void AppOpenAdManager::LoadAd() {
  platform::SimulatedAdNetwork* net = ads::Primary();
  if (!net || loading_) return;
  if (appOpenIndex < 0 || static_cast<size_t>(appOpenIndex) >= AppOpenID.size()) {
    Log("no ad unit left to load");
    if (showWhenLoaded_) {
      showWhenLoaded_ = false;
      GiveBannerBack();
    }
    return;
  }
  const bool personalised = PrefManager::LoadInt("ConsentValue", 0) == 2;
  loading_ = true;
  net->Load({platform::AdFormat::AppOpen, AppOpenID[static_cast<size_t>(appOpenIndex)], {{"npa", personalised ? "0" : "1"}}},
            ads::OnMain(this, [](AppOpenAdManager& m, int adId, std::string error) {
              // Cleared before the retry below, which would otherwise return at the loading_
              // check.
              m.loading_ = false;
              if (!error.empty()) {
                Log("failed to load: " + error);
                // The index only moves forward: with three units, failures take it from 0 to 1 to
                // 2, where it stays, so the next LoadAd tries unit 2 again.
                if (m.appOpenIndex + 1 < static_cast<int>(m.AppOpenID.size())) {
                  ++m.appOpenIndex;
                  m.LoadAd();
                } else if (m.showWhenLoaded_) {
                  m.showWhenLoaded_ = false;
                  m.GiveBannerBack();
                }
                return;
              }
              // ShowAppOpen loads even while an ad is held, so the old one is released before its
              // id is overwritten.
              if (m.ad) ads::Primary()->Destroy(m.ad);
              m.ad = adId;
              Log("loaded from unit " + std::to_string(m.appOpenIndex));
              if (m.firstRunOnly) {
                // Cleared first, since ShowAdIfAvailable refuses while it is set.
                m.firstRunOnly = false;
                m.ShowAdIfAvailable();
              } else if (m.showWhenLoaded_) {
                m.showWhenLoaded_ = false;
                m.Show();
              }
            }));
}

void AppOpenAdManager::ShowAdIfAvailable() {
  if (!ad || isShowingAd || firstRunOnly) return;
  Show();
}

void AppOpenAdManager::Show() {
  if (!ad || isShowingAd || !ads::Primary()) return;
  const int id = ad;
  platform::SimulatedAdNetwork::ShowEvents events;
  events.opened = ads::OnMain(this, [](AppOpenAdManager& m) {
    m.isShowingAd = true;
    AdTimeHold::Begin();
    Log("impression");
  });
  events.closed = ads::OnMain(this, [id](AppOpenAdManager& m, bool) {
    // Tested before isShowingAd is reset below: time is released only if the opened event took
    // hold of it, which keeps Begin and End paired.
    if (m.isShowingAd) AdTimeHold::End();
    m.GiveBannerBack();
    // A load may have stored a newer ad meanwhile, so only the id that was shown is dropped.
    if (m.ad == id) m.ad = 0;
    m.isShowingAd = false;
    m.LoadAd();
  });
  events.failedToShow = ads::OnMain(this, [id](AppOpenAdManager& m, std::string error) {
    Log("failed to present: " + error);
    m.GiveBannerBack();
    if (m.ad == id) m.ad = 0;
    m.LoadAd();
  });
  ads::Primary()->Show(id, std::move(events));
}

void AppOpenAdManager::GiveBannerBack() {
  if (!bannerHidden_) return;
  bannerHidden_ = false;
  if (AdsWrapper* w = AdsWrapper::Instance()) w->ShowPreviousCurrentBanner();
}

void AppOpenAdManager::OnApplicationPause(bool paused) {
  if (paused || !_bShowOpenAppNow) return;
  // Back from the background: the banner makes way, and the advertisement shows as soon as one is there.
  if (AdsWrapper* w = AdsWrapper::Instance()) {
    w->HideCurrentBanner();
    bannerHidden_ = true;
  }
  if (ad && !isShowingAd) {
    Show();
    return;
  }
  // Set before LoadAd, which reads it straight away when the list is empty and gives the banner
  // back. If a load is already running, its callback picks the flag up.
  showWhenLoaded_ = true;
  LoadAd();
}

void AppOpenAdManager::ShowAppOpen() {
  if (!_bShowOpenAppNow) return;
  if (AdsWrapper* w = AdsWrapper::Instance()) {
    w->HideCurrentBanner();
    bannerHidden_ = true;
  }
  LoadAd();
  // The load's result comes through the main-thread queue, so this call can show only an ad that
  // was already held.
  ShowAdIfAvailable();
}

void AppOpenAdManager::Describe(platform::TypeBuilder<AppOpenAdManager>& t) {
  t.Field("AppOpenID", &AppOpenAdManager::AppOpenID)
      .Field("TestAds", &AppOpenAdManager::TestAds)
      .Field("firstRunOnly", &AppOpenAdManager::firstRunOnly);
}

}  // namespace game
