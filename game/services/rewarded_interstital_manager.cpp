/*
 * Loads one rewarded interstitial at a time and shows it, with the network's answers coming back
 * through ads::OnMain. A load fills `_ad`; a show marks `showing_`, holds app-open advertisements
 * off and keeps the caller's two callbacks until the end. A close and a refused show both finish
 * in OnDismissed, which clears the show's state, settles the failure callback and asks for new
 * advertisements.
 */
#include "game/services/rewarded_interstital_manager.h"

#include "game/services/ad_settings.h"
#include "game/services/ad_support.h"
#include "game/services/app_open_ad_manager.h"
#include "game/services/debug_manager.h"
#include "game/services/petrel_manager.h"
#include "platform/scene/reflect.h"

namespace game {
namespace {
void Log(const std::string& line) { DebugManager::CustomLog("RewardedInterstitalManager: " + line); }
}  // namespace

void RewardedInterstitalManager::SingletonAwake() {
  const AdBuildSettings& build = AdBuildSettings::Current();
  // Test mode replaces a list set in the scene; otherwise the build's units only fill an empty
  // list.
  if (TestAds) RewardedInterstitialID = build.Units("rewardedInterstitial", true);
  else if (RewardedInterstitialID.empty()) RewardedInterstitialID = build.Units("rewardedInterstitial", false);
  LoadRewardedInterstitial();
}

void RewardedInterstitalManager::LoadRewardedInterstitial() {
  platform::SimulatedAdNetwork* net = ads::Primary();
  if (!net) return;
  if (loading_) return;
  // An empty list stops here too: index 0 is already >= size 0.
  if (RewardedIndex < 0 || static_cast<size_t>(RewardedIndex) >= RewardedInterstitialID.size()) {
    Log("no ad unit to load");
    return;
  }
  loading_ = true;
  // Rewarded interstitial requests carry no extras.
  net->Load({platform::AdFormat::RewardedInterstitial, RewardedInterstitialID[static_cast<size_t>(RewardedIndex)], {}},
            ads::OnMain(this, [](RewardedInterstitalManager& m, int adId, std::string error) {
              // This must be cleared before the retry below, which would otherwise return at the
              // `loading_` check.
              m.loading_ = false;
              if (error.empty()) {
                m._ad = adId;
                Log("loaded from unit " + std::to_string(m.RewardedIndex));
                return;
              }
              Log("failed to load: " + error);
              // With three units, failures at 0 and 1 move on to 1 and 2; a failure at 2 stops,
              // since 3 < 3 is false.
              if (m.RewardedIndex + 1 < static_cast<int>(m.RewardedInterstitialID.size())) {
                ++m.RewardedIndex;
                m.LoadRewardedInterstitial();
              }
            }));
}

void RewardedInterstitalManager::ShowRewardedInterstitialAd(Callback SucessCallback, Callback FailureCallback) {
  SuccessCalback = std::move(SucessCallback);
  FailCalback = std::move(FailureCallback);
  if (!_ad) {
    Log("nothing loaded");
    // The copy keeps the running function alive if the callback calls this method again and so
    // replaces FailCalback.
    Callback fail = FailCalback;
    if (fail) fail();
    return;
  }
  // `isShowingAd` turns true only at the opened event, so `showing_` covers the time between the
  // request and that event.
  if (isShowingAd || showing_) return;
  AppOpenAdManager::bShowOpenAppNow() = false;
  showing_ = _ad;
  rewardRecieved = false;
  platform::SimulatedAdNetwork::ShowEvents events;
  events.opened = ads::OnMain(this, [](RewardedInterstitalManager& m) {
    m.isShowingAd = true;
    AdTimeHold::Begin();
  });
  events.rewardEarned = ads::OnMain(this, [](RewardedInterstitalManager& m) {
    // A repeated reward event must not pay out twice.
    if (m.rewardRecieved) return;
    m.rewardRecieved = true;
    if (m.SuccessCalback) m.SuccessCalback();
  });
  events.closed = ads::OnMain(this, [](RewardedInterstitalManager& m, bool) { m.OnDismissed(); });
  events.failedToShow = ads::OnMain(this, [](RewardedInterstitalManager& m, std::string error) {
    Log("failed to show: " + error);
    m.OnDismissed();
  });
  ads::Primary()->Show(_ad, std::move(events));
  LoadRewardedInterstitial();
}

void RewardedInterstitalManager::OnDismissed() {
  // Only an opened advertisement began the time hold. After a refused show `isShowingAd` is still
  // false, so End is skipped and the pair stays balanced.
  if (isShowingAd) AdTimeHold::End();
  _ad = 0;
  showing_ = 0;
  isShowingAd = false;
  // The callbacks are taken out of the fields before the call, so a callback that asks for another
  // show finds this one already finished.
  Callback fail = std::move(FailCalback);
  FailCalback = nullptr;
  SuccessCalback = nullptr;
  if (!rewardRecieved && fail) fail();
  rewardRecieved = false;
  LoadRewardedInterstitial();
  if (PetrelManager* p = PetrelManager::sharedManager()) p->LoadRewardedAd();
  Invoke("Lateee", 3.0f);
}

void RewardedInterstitalManager::CheckIFAdISAVAILABLE() const {
  Log(std::string("available: ") + (IsAdAvailable() ? "yes" : "no"));
}

void RewardedInterstitalManager::Lateee() { AppOpenAdManager::bShowOpenAppNow() = true; }

void RewardedInterstitalManager::Describe(platform::TypeBuilder<RewardedInterstitalManager>& t) {
  t.Field("TestAds", &RewardedInterstitalManager::TestAds)
      .Field("RewardedInterstitialID", &RewardedInterstitalManager::RewardedInterstitialID);
  t.Call("Lateee", &RewardedInterstitalManager::Lateee);
}

}  // namespace game
