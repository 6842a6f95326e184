/*
 * Loads and shows advertisements on the primary network and puts a static front, VarnAdsManager,
 * before it for the game to call. PetrelManager holds three banner slots, an interstitial and a
 * rewarded video; a failed load moves on to the next ad unit in its list until the list ends.
 * Nothing loads before initializeAds has been answered. Network answers come back through
 * ads::OnMain with the manager as argument, except the reward, which only raises a flag that
 * Update collects. VarnAdsManager forwards to the shared manager and turns to the second network
 * for interstitials.
 */
#include "game/services/petrel_manager.h"

#include "game/services/ad_settings.h"
#include "game/services/ad_support.h"
#include "game/services/app_open_ad_manager.h"
#include "game/services/debug_manager.h"
#include "game/services/rewarded_interstital_manager.h"
#include "game/services/vireo_ads_manager.h"
#include "platform/scene/reflect.h"

namespace game {

using platform::AdFormat;
using platform::AdPosition;
using platform::AdSize;

namespace {

void Log(const std::string& line) { DebugManager::CustomLog(std::string(PetrelManager::TAG) + ": " + line); }

// An empty result stands for an index outside the list as well as a blank entry; the loaders stop
// on either.
std::string UnitAt(const std::vector<std::string>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : std::string();
}

}  // namespace

// One banner slot's fields, so the three slots share their code.
struct PetrelManager::Slot {
  const char* name;
  // The members below are references, so writing through a Slot changes the manager's own fields.
  // A Slot must not outlive its manager.
  std::vector<std::string>& units;
  int& view;
  int& index;
  bool& loading;
  AdSize& size;
  AdPosition& position;
};

// 0 is the banner, 1 the large banner, and any other number selects the exit banner.
PetrelManager::Slot PetrelManager::SlotOf(int which) {
  if (which == 0) return {"banner", bannerID, bannerView, bannerIndex, isBannerLoading, bannerAdSize, bannerAdPosition};
  if (which == 1)
    return {"large banner", BigBannerID, largeBannerView, BigBannerIndex, isBigBannerLoading, largeBannerAdSize,
            largeBannerAdPosition};
  return {"exit banner", BigBannerExitID, largeBannerExitView, BigBannerExitIndex, isBigBannerExitLoading,
          largeBannerExitAdSize, largeBannerExitAdPosition};
}

// Without a registered instance this takes the first manager found in the scenes. The result is
// null when there is no engine or no manager, so callers must test it.
PetrelManager* PetrelManager::sharedManager() {
  if (PetrelManager* m = Instance()) return m;
  if (!platform::Engine::HasCurrent()) return nullptr;
  std::vector<PetrelManager*> all = platform::Engine::Current().scenes().FindObjectsOfType<PetrelManager>();
  return all.empty() ? nullptr : all.front();
}

void PetrelManager::SingletonAwake() {
  const AdBuildSettings& build = AdBuildSettings::Current();
  if (AppID.empty()) AppID = build.appId;
  // Test mode overwrites whatever the lists hold; otherwise a list that already has entries wins
  // and only an empty one is filled from the build settings.
  auto fill = [&](std::vector<std::string>& list, const char* key) {
    if (_bTestAds) list = build.Units(key, true);
    else if (list.empty()) list = build.Units(key, false);
  };
  fill(interID, "interstitial");
  fill(bannerID, "banner");
  fill(BigBannerID, "bigBanner");
  fill(rewardedID, "rewarded");
  fill(BigBannerExitID, "bigBannerExit");
  // A phone keeps the screen awake while the game runs; the desktop front ends never dim it anyway.
  Log("created (app " + AppID + ")");
}

void PetrelManager::OnDestroy() {
  SceneSingletonPersistent<PetrelManager>::OnDestroy();
  // The network may be absent at this point, and an id of 0 means nothing is held, so both are
  // tested before anything is destroyed.
  if (platform::SimulatedAdNetwork* net = ads::Primary()) {
    for (int id : {interstitial, rewardedAd}) if (id) net->Destroy(id);
    for (int id : {bannerView, largeBannerView, largeBannerExitView}) if (id) net->DestroyBanner(id);
  }
}

// Read at every load, so a changed consent affects later requests and not advertisements already
// loaded. Consent given sends "0", consent withheld "1".
platform::AdExtras PetrelManager::Extras() const { return {{"npa", consent ? "0" : "1"}}; }

// A true result also promises that ads::Primary() is not null, which callers rely on when they use
// it without a test.
bool PetrelManager::Ready(const char* what) const {
  if (isInitialized && ads::Primary()) return true;
  Log(std::string(what) + ": the network is not initialised yet; request dropped");
  return false;
}

void PetrelManager::initializeAds(bool consentGiven, Callback callBack) {
  consent = consentGiven;
  platform::SimulatedAdNetwork* net = ads::Primary();
  if (!net) {
    Log("no advertising network in this run");
    return;
  }
  net->Initialize(ads::OnMain(this, [callBack](PetrelManager& m) {
    // Must be set before the two loads, because both pass through Ready and would be dropped
    // otherwise.
    m.isInitialized = true;
    Log("initialised");
    m.LoadInterstitial();
    m.LoadRewardedAd();
    if (callBack) callBack();
  }));
}

// --- Banners -----------------------------------------------------------------------------------------

void PetrelManager::ShowSlot(int which, AdSize size, AdPosition position) {
  Slot s = SlotOf(which);
  if (!Ready(s.name)) return;
  // The ignored request changes nothing: the size and position of the load under way stay as they
  // were.
  if (s.loading) {
    Log(std::string(s.name) + ": still loading; show request ignored");
    return;
  }
  // A view already shown is replaced, not reused, and the search starts again from the first unit.
  if (s.view) ads::Primary()->DestroyBanner(s.view);
  s.view = 0;
  s.index = 0;
  s.size = size;
  s.position = position;
  LoadSlotUnit(which);
}

void PetrelManager::LoadSlotUnit(int which) {
  Slot s = SlotOf(which);
  const std::string unit = UnitAt(s.units, s.index);
  if (unit.empty()) {
    Log(std::string(s.name) + ": no ad unit to load");
    // A fallback load arrives here with the flag still set; leaving it set would block later show
    // requests.
    s.loading = false;
    return;
  }
  s.loading = true;
  // The new id has to be in s.view before the answer is handled, since OnSlotAnswer compares the
  // two to recognise a current view.
  s.view = ads::Primary()->CreateBanner({AdFormat::Banner, unit, Extras()}, s.size, s.position,
                                        ads::OnMain(this, [which](PetrelManager& m, int viewId, std::string error) {
                                          m.OnSlotAnswer(which, viewId, error);
                                        }));
}

void PetrelManager::OnSlotAnswer(int which, int viewId, const std::string& error) {
  Slot s = SlotOf(which);
  if (error.empty()) {
    if (viewId != s.view) return;  // a view hidden since: its answer is old news
    s.loading = false;
    Log(std::string(s.name) + " loaded from " + UnitAt(s.units, s.index));
    return;
  }
  Log(std::string(s.name) + " failed to load: " + error);
  if (!s.loading) return;  // hidden meanwhile
  // With three units, failures at index 0 and 1 move on to 1 and 2; a failure at 2 tests 3 < 3 and
  // ends the search.
  if (s.index + 1 < static_cast<int>(s.units.size())) {
    ads::Primary()->DestroyBanner(s.view);
    ++s.index;
    LoadSlotUnit(which);  // the next unit, at the size and position first asked for
  } else {
    // The failed view's id stays in the slot; the next ShowSlot or HideSlot destroys it.
    s.loading = false;
  }
}

// Hiding destroys the view, so the next show has to load a new one. Calling it with no view is
// harmless.
void PetrelManager::HideSlot(int which) {
  Slot s = SlotOf(which);
  if (s.view && ads::Primary()) ads::Primary()->DestroyBanner(s.view);
  s.view = 0;
  // A hide while the view was still loading must not leave the slot waiting for an answer that will
  // never come: later show requests would all be ignored for the rest of the run.
  s.loading = false;
}

void PetrelManager::ShowBannerAd(AdSize size, AdPosition position) { ShowSlot(0, size, position); }
void PetrelManager::HideBannerAd() { HideSlot(0); }
void PetrelManager::ShowLargeBannerAd(AdSize size, AdPosition position) { ShowSlot(1, size, position); }
void PetrelManager::HideLargeBannerAd() { HideSlot(1); }

// Size and position are ignored. Unlike the other two slots, this one is switched between hidden
// and visible and its view is kept.
void PetrelManager::ShowLargeBannerExitAd(AdSize, AdPosition) {
  if (!Ready("exit banner")) return;
  // The exit slot is never loaded by the game: it shows only a view that already exists.
  if (largeBannerExitView) ads::Primary()->SetBannerHidden(largeBannerExitView, false);
}
void PetrelManager::HideLargeBannerExitAd() {
  if (largeBannerExitView && ads::Primary()) ads::Primary()->SetBannerHidden(largeBannerExitView, true);
}

// --- Interstitial -------------------------------------------------------------------------------------

void PetrelManager::LoadInterstitial() {
  if (!Ready("interstitial load")) return;
  // The flag stays set through the whole run over the units, so a second request cannot reset
  // interIndex halfway.
  if (isInterLoading) return;
  // An interstitial that is loaded but not yet shown is given up here in favour of a new one.
  if (interstitial) ads::Primary()->Destroy(interstitial);
  interstitial = 0;
  interIndex = 0;
  LoadInterUnit();
}

void PetrelManager::LoadInterUnit() {
  const std::string unit = UnitAt(interID, interIndex);
  if (unit.empty()) {
    Log("interstitial: no ad unit to load");
    isInterLoading = false;
    return;
  }
  isInterLoading = true;
  ads::Primary()->Load({AdFormat::Interstitial, unit, Extras()},
                       ads::OnMain(this, [](PetrelManager& m, int adId, std::string error) {
                         if (error.empty()) {
                           m.interstitial = adId;
                           m.isInterLoading = false;
                           Log("interstitial loaded from " + UnitAt(m.interID, m.interIndex));
                           return;
                         }
                         Log("interstitial failed to load: " + error);
                         // With two units, a failure at index 0 loads unit 1; a failure there
                         // clears the flag, and a later LoadInterstitial starts again from unit 0.
                         if (m.interIndex + 1 < static_cast<int>(m.interID.size())) {
                           ++m.interIndex;
                           m.LoadInterUnit();
                         } else {
                           m.isInterLoading = false;
                         }
                       }));
}

// Not a plain query: when nothing is loaded it starts a load, so a false answer now can become
// true later.
bool PetrelManager::isInterstitialAdAvailable() {
  if (!Ready("interstitial availability")) return false;
  if (interstitial) return true;
  LoadInterstitial();
  return false;
}

void PetrelManager::ShowInterstitialAd() {
  if (!isInterstitialAdAvailable()) return;
  // The id is taken out of the member before Show. Otherwise the LoadInterstitial in the closed
  // handler would destroy it as a leftover, and a second call could show the same one again.
  const int id = interstitial;
  interstitial = 0;  // an advertisement shows once
  platform::SimulatedAdNetwork::ShowEvents events;
  events.opened = ads::OnMain(this, [](PetrelManager&) {
    // Cleared while the advertisement is up; the handlers below schedule Lateee to set it again 3
    // s after closing or failing.
    AppOpenAdManager::bShowOpenAppNow() = false;
    AdTimeHold::Begin();
  });
  events.failedToShow = ads::OnMain(this, [](PetrelManager& m, std::string error) {
    Log("interstitial failed to show: " + error);
    m.LoadInterstitial();
    m.Invoke("Lateee", 3.0f);
  });
  events.closed = ads::OnMain(this, [](PetrelManager& m, bool) {
    // Ends the hold begun in the opened handler, so the two calls must stay paired.
    AdTimeHold::End();
    m.LoadInterstitial();
    m.Invoke("Lateee", 3.0f);
  });
  ads::Primary()->Show(id, std::move(events));
}

// --- Rewarded video -----------------------------------------------------------------------------------

void PetrelManager::LoadRewardedAd() {
  if (!Ready("rewarded load")) return;
  // As with interstitials, one search runs at a time and always starts at the first unit.
  if (isRewardedLoading) return;
  if (rewardedAd) ads::Primary()->Destroy(rewardedAd);
  rewardedAd = 0;
  rewardedIndex = 0;
  LoadRewardedUnit();
}

void PetrelManager::LoadRewardedUnit() {
  const std::string unit = UnitAt(rewardedID, rewardedIndex);
  if (unit.empty()) {
    Log("rewarded: no ad unit to load");
    isRewardedLoading = false;
    return;
  }
  isRewardedLoading = true;
  ads::Primary()->Load({AdFormat::Rewarded, unit, Extras()},
                       ads::OnMain(this, [](PetrelManager& m, int adId, std::string error) {
                         if (error.empty()) {
                           m.rewardedAd = adId;
                           m.isRewardedLoading = false;
                           Log("rewarded video loaded from " + UnitAt(m.rewardedID, m.rewardedIndex));
                           return;
                         }
                         Log("rewarded video failed to load: " + error);
                         // Scheduled for each unit that fails, not just the last, so a long list
                         // can set the app-open flag several times.
                         m.Invoke("Lateee", 3.0f);
                         if (m.rewardedIndex + 1 < static_cast<int>(m.rewardedID.size())) {
                           ++m.rewardedIndex;
                           m.LoadRewardedUnit();
                         } else {
                           m.isRewardedLoading = false;
                         }
                       }));
}

// Starts a load when no video is held, like the interstitial check. This is also how a new video
// is fetched after one was closed without a reward.
bool PetrelManager::isRewardedAdAvailable() {
  if (!Ready("rewarded availability")) return false;
  if (rewardedAd) return true;
  LoadRewardedAd();
  return false;
}

void PetrelManager::ShowRewardedAd(Callback callBackSuccess, Callback) {
  // The failure callback is not used: a rewarded video that is not there, or closed early, reports
  // nothing.
  if (!isRewardedAdAvailable()) return;
  // Kept until Update sees the reward flag; the callback never runs inside a network event.
  RewardHandle = std::move(callBackSuccess);
  const int id = rewardedAd;
  rewardedAd = 0;
  platform::SimulatedAdNetwork::ShowEvents events;
  events.opened = ads::OnMain(this, [](PetrelManager&) {
    AppOpenAdManager::bShowOpenAppNow() = false;
    AdTimeHold::Begin();
  });
  events.failedToShow = ads::OnMain(this, [](PetrelManager& m, std::string error) {
    Log("rewarded video failed to show: " + error);
    // Drops the callback, so a later reward cannot call the one that belonged to this failed show.
    m.RewardHandle = nullptr;
    m.Invoke("Lateee", 3.0f);
  });
  // The reward arrives on the SDK's thread: only the flag is set there (shared, so a manager gone
  // meanwhile leaves nothing dangling).
  events.rewardEarned = [flag = isRewarded] { flag->store(true); };
  // No rewarded video is loaded here: Update does that once the reward has been handed out.
  // Closing only asks the rewarded interstitial manager, if there is one, to load its own.
  events.closed = ads::OnMain(this, [](PetrelManager& m, bool) {
    AdTimeHold::End();
    if (RewardedInterstitalManager* ri = RewardedInterstitalManager::Instance()) ri->LoadRewardedInterstitial();
    m.Invoke("Lateee", 3.0f);
  });
  ads::Primary()->Show(id, std::move(events));
}

void PetrelManager::Update() {
  // exchange reads and clears the flag in one atomic step, so a reward set from the other thread
  // is neither lost between the two nor paid twice.
  if (!isRewarded->exchange(false)) return;
  // The callback is moved out and the member cleared before the call, so a callback that starts
  // another rewarded video can store its own handle without it being wiped afterwards.
  Callback handle = std::move(RewardHandle);
  RewardHandle = nullptr;
  if (handle) handle();
  LoadRewardedAd();
}

void PetrelManager::Lateee() { AppOpenAdManager::bShowOpenAppNow() = true; }

void PetrelManager::Describe(platform::TypeBuilder<PetrelManager>& t) {
  t.Field("_bTestAds", &PetrelManager::_bTestAds)
      .Field("AppID", &PetrelManager::AppID)
      .Field("interID", &PetrelManager::interID)
      .Field("bannerID", &PetrelManager::bannerID)
      .Field("BigBannerID", &PetrelManager::BigBannerID)
      .Field("rewardedID", &PetrelManager::rewardedID)
      .Field("BigBannerExitID", &PetrelManager::BigBannerExitID);
  // The name must match the text that the Invoke calls in this class pass.
  t.Call("Lateee", &PetrelManager::Lateee);
}

// --- VarnAdsManager -----------------------------------------------------------------------------------

namespace {
void VarnLog(const std::string& line) { DebugManager::CustomLog(std::string(VarnAdsManager::TAG) + ": " + line); }
// Logs and returns null when there is no manager, which lets the forwarding methods below drop a
// request with a single test.
PetrelManager* Petrel(const char* what) {
  PetrelManager* m = PetrelManager::sharedManager();
  if (!m) VarnLog(std::string(what) + ": no primary manager; request dropped");
  return m;
}
}  // namespace

void VarnAdsManager::InitializeAds(bool consent, Callback callBack) {
  m_consent = consent;
  _delegateCallBack = std::move(callBack);
  // The lambda captures nothing and reads the static callback when the network answers, so a
  // second call made before then replaces the first caller's callback. Without a manager or a
  // network, the callback is not run.
  if (PetrelManager* m = Petrel("initialise")) m->initializeAds(consent, [] {
      isInitialized = true;
      if (_delegateCallBack) _delegateCallBack();
    });
}

void VarnAdsManager::ShowBannerAd(AdSize size, AdPosition position) {
  if (PetrelManager* m = Petrel("banner")) m->ShowBannerAd(size, position);
}
void VarnAdsManager::HideBannerAd() {
  if (PetrelManager* m = Petrel("hide banner")) m->HideBannerAd();
}
void VarnAdsManager::ShowRectBanner(AdSize size, AdPosition position) {
  if (PetrelManager* m = Petrel("large banner")) m->ShowLargeBannerAd(size, position);
}
void VarnAdsManager::ShowRectBannerExit(AdSize size, AdPosition position) {
  if (PetrelManager* m = Petrel("exit banner")) m->ShowLargeBannerExitAd(size, position);
}
void VarnAdsManager::HideLargeBanner() {
  if (PetrelManager* m = Petrel("hide large banner")) m->HideLargeBannerAd();
}
void VarnAdsManager::HideLargeBannerExit() {
  if (PetrelManager* m = Petrel("hide exit banner")) m->HideLargeBannerExitAd();
}

void VarnAdsManager::ShowInterstitialAd() {
  PetrelManager* m = PetrelManager::sharedManager();
  // A failed check has already asked the primary network for a load where possible, so the second
  // network fills in for this request while a later one may find the primary ready.
  if (m && m->isInterstitialAdAvailable()) {
    m->ShowInterstitialAd();
  } else if (VireoAdsManager* v = VireoAdsManager::Instance()) {
    VarnLog("no primary interstitial; the secondary network's video instead");
    v->ShowNonRewardedAd();
  } else {
    VarnLog("no interstitial on either network");
  }
}

void VarnAdsManager::ShowRewardedAd(Callback callback_Success, Callback callback_Failure) {
  PetrelManager* m = PetrelManager::sharedManager();
  // There is no second network for rewarded videos, and neither callback is called on this path;
  // the caller learns nothing except through the log.
  if (!m || !m->isRewardedAdAvailable()) {
    VarnLog("no primary rewarded video");
    return;
  }
  // Copied before the move below, which may leave the parameters empty.
  CB_S = callback_Success;
  CB_F = callback_Failure;
  m->ShowRewardedAd(std::move(callback_Success), std::move(callback_Failure));
  // Clears the flag at once, without waiting for the opened event; Lateee sets it again 3 s after
  // the video closes or fails to show.
  AppOpenAdManager::bShowOpenAppNow() = false;
}

// Clears only the static state of this class; a living PetrelManager keeps its own consent,
// initialised flag and loaded advertisements.
void VarnAdsManager::Reset() {
  m_consent = false;
  isInitialized = false;
  _delegateCallBack = nullptr;
  CB_S = nullptr;
  CB_F = nullptr;
}

}  // namespace game
