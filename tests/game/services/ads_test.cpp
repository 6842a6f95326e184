// The ad facade, the rewarded checker and the network managers against the simulated networks.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "game/core/pref_manager.h"
#include "game/services/ad_support.h"
#include "game/services/ads_wrapper.h"
#include "game/services/app_open_ad_manager.h"
#include "game/services/petrel_manager.h"
#include "game/services/rewarded_interstital_manager.h"
#include "game/services/vireo_ads_manager.h"
#include "tests/game/core/gameplay_host.h"

namespace {
using game::AdsWrapper;
using game::AppOpenAdManager;
using game::PetrelManager;
using game::RewardedAdsChecker;
using game::RewardedInterstitalManager;
using game::VireoAdsManager;
using platform::AdFormat;
using platform::AdNetworkId;
using platform::AdOutcomes;
using platform::AdPosition;
using platform::AdSize;

// A bare word in the text applies everywhere, and an entry such as primary.banner=nofill overrides
// it for one format of one network. A text that does not parse fails the test through EXPECT but
// does not stop it, so the run goes on with whatever Parse left in the result.
AdOutcomes Outcomes(const std::string& text) {
  AdOutcomes o;
  std::string error;
  EXPECT_TRUE(AdOutcomes::Parse(text, o, error)) << error;
  return o;
}

// The persistent services the splash scene holds, started as it starts them, against networks that turn
// out as `ads` says.
class Ads {
 public:
  // The outcomes go in before the managers exist, so their first requests already meet them.
  // Passing boot as false leaves room to set timings or stored preferences first; the manager
  // pointers stay null until Boot is called.
  explicit Ads(const std::string& ads = "fill", bool boot = true) {
    services().Configure(Outcomes(ads));
    if (boot) Boot();
  }
  void Boot() {
    petrel = Make<PetrelManager>("PetrelManager");
    interstitial = Make<RewardedInterstitalManager>("RewardedInterstitalManager");
    appOpen = Make<AppOpenAdManager>("AppOpenAdManager");
    vireo = Make<VireoAdsManager>("VireoAdsManager");
    wrapper = Make<AdsWrapper>("AdsWrapper");
    checker = Make<RewardedAdsChecker>("RewardedAdsChecker");
  }
  // Gives each component a scene object of its own. The returned pointer is borrowed from the
  // scene, so it must not be used once the host is gone.
  template <class T>
  T* Make(const std::string& name) {
    return game.scenes().CreateObject(name)->AddComponent<T>();
  }
  platform::AdServices& services() { return game.services().ads(); }

  void Frames(int n) { game.Step(n); }
  // Converts seconds to whole frames at 60 per second. The added 0.5 rounds to the nearest frame,
  // so 0.25 s is 15 frames and a product landing just under a whole number does not lose one.
  void Seconds(double s) { game.Step(static_cast<int>(s * 60.0 + 0.5)); }
  // Frames in which the player does what a player does with a full-screen advertisement.
  void Play(double seconds) {
    for (int i = static_cast<int>(seconds * 60.0 + 0.5); i > 0; --i) {
      // The tap comes before the step, so an advertisement that became closable in one step is
      // closed ahead of the next. Frames without a place to tap simply pass, which lets the same
      // loop serve outcomes that show nothing.
      if (services().WhereAPlayerTaps()) services().TapClose();
      game.Step();
    }
  }
  // The 1280 by 720 screen is fixed here, and the rectangle checks further down depend on it.
  [[nodiscard]] std::vector<platform::BannerOnScreen> Banners() { return services().Banners(1280, 720); }
  // Counts logged requests that begin with the prefix. Entries read as format, space, unit, so
  // callers end the prefix with a space to keep one format from matching a longer name that starts
  // the same way.
  [[nodiscard]] int Requests(AdNetworkId n, const std::string& prefix) {
    int count = 0;
    for (const std::string& r : services().network(n).requests()) count += r.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
  }
  [[nodiscard]] float timeScale() { return game.engine().clock().timeScale(); }

  gameplay_test::GameplayHost game;
  PetrelManager* petrel = nullptr;
  RewardedInterstitalManager* interstitial = nullptr;
  AppOpenAdManager* appOpen = nullptr;
  VireoAdsManager* vireo = nullptr;
  AdsWrapper* wrapper = nullptr;
  RewardedAdsChecker* checker = nullptr;
};

// Counts how often each callback ran, and that they ran on the main thread.
struct Calls {
  int success = 0, fail = 0;
  bool offMainThread = false;
  // Taken when the object is constructed, so a Calls must be created on the test's own thread for
  // the comparison to mean anything.
  std::thread::id main = std::this_thread::get_id();
  // The returned function holds a pointer to this object, so the Calls has to outlive every
  // callback that may still be pending.
  std::function<void()> Success() {
    return [this] {
      ++success;
      offMainThread |= std::this_thread::get_id() != main;
    };
  }
  std::function<void()> Fail() {
    return [this] {
      ++fail;
      offMainThread |= std::this_thread::get_id() != main;
    };
  }
};

TEST(AdsWrapper, HideAllHidesTheLargeSlotLaterAndOnlyOneBannerEverShows) {
  Ads ads;
  ads.services().SetTimings({0.1, 0.0, 2.0, 5.0, 1.0});
  ads.Seconds(0.5);  // initialised
  ads.wrapper->ShowBigBanner(AdSize::MediumRectangle(), AdPosition::TopLeft);
  ads.game.engine().clock().SetTimeScale(0.0f);  // paused: banner timing runs on real time all the same
  // Steps still count as real time while the time scale is 0: these 15 frames are enough for the
  // banner to appear.
  ads.Seconds(0.25);
  ASSERT_EQ(ads.Banners().size(), 1u);
  EXPECT_EQ(ads.Banners()[0].size, AdSize::MediumRectangle());
  EXPECT_EQ(ads.Banners()[0].position, AdPosition::TopLeft);
  EXPECT_EQ(ads.wrapper->_currentBanner, AdsWrapper::CurrentBanner::Big);

  // The remembered state switches to Smart at once, while the screen follows in two delayed steps:
  // the large slot goes between 0.033 s and 0.067 s, and the small one arrives by 0.133 s. Between
  // them the screen is empty, so the two do not overlap.
  ads.wrapper->ShowBanner(AdSize::Banner(), AdPosition::Top);
  EXPECT_EQ(ads.wrapper->_currentBanner, AdsWrapper::CurrentBanner::Smart);
  ads.Frames(2);  // 0.033 s: the large slot is still there
  EXPECT_EQ(ads.Banners().size(), 1u);
  ads.Frames(2);  // 0.067 s: gone, and the small one not yet asked for
  EXPECT_TRUE(ads.Banners().empty());
  ads.Frames(4);  // 0.133 s: the standard banner alone
  ASSERT_EQ(ads.Banners().size(), 1u);
  EXPECT_EQ(ads.Banners()[0].size, AdSize::Banner());
  const platform::Rect r = ads.Banners()[0].rect;
  EXPECT_FLOAT_EQ(r.width, 640.0f);  // 320 dp at two pixels per dp on a 720-pixel-high screen
  // The rectangle's y axis points up, so an upper edge at 720 means the banner touches the top of
  // the screen.
  EXPECT_FLOAT_EQ(r.yMax(), 720.0f);
}

TEST(AdsWrapper, TheRememberedBannerComesBackOnlyWhenRespawnIsSet) {
  for (const bool respawn : {false, true}) {
    Ads ads;
    ads.services().SetTimings({0.1, 0.0, 2.0, 5.0, 1.0});
    ads.wrapper->RespawnPreviousBanner = respawn;
    ads.Seconds(0.5);
    ads.wrapper->ShowBanner(AdSize::Banner(), AdPosition::BottomLeft);
    ads.Seconds(0.3);
    ASSERT_EQ(ads.Banners().size(), 1u);
    ads.wrapper->HideCurrentBanner();
    ads.Seconds(0.3);
    EXPECT_TRUE(ads.Banners().empty());
    // Hiding records the banner in both runs, whatever the flag says. The flag only matters in the
    // next call, which either brings the recorded banner back or leaves the screen empty.
    EXPECT_EQ(ads.wrapper->_previousBanner, AdsWrapper::CurrentBanner::Smart);
    ads.wrapper->ShowPreviousCurrentBanner();
    ads.Seconds(0.3);
    ASSERT_EQ(ads.Banners().size(), respawn ? 1u : 0u) << respawn;
    if (respawn) {
      EXPECT_EQ(ads.Banners()[0].position, AdPosition::BottomLeft);
    }
  }
}

TEST(PetrelManager, ABannerWaterfallShowsTheFirstUnitThatFillsAtTheSizeFirstAskedFor) {
  Ads ads("fill", false);
  ads.services().SetTimings({0.1, 0.1, 2.0, 5.0, 1.0});
  ads.Boot();
  // The units are replaced before the first banner request, so the waterfall walks these three
  // names instead of the configured ones.
  ads.petrel->bannerID = {"b/one", "b/two", "b/three"};
  ads.Seconds(0.2);
  // The two first units have nothing: each failure moves one unit on.
  ads.services().Configure(Outcomes("fill,primary.banner=nofill"));
  ads.petrel->ShowBannerAd(AdSize::Banner(), AdPosition::TopRight);
  // The outcomes are switched back while the waterfall is still running, so these frame counts
  // decide which unit fills. Changing them or the timings above can make it end on a unit other
  // than b/three.
  ads.Frames(7);
  ads.services().Configure(Outcomes("fill"));
  ads.Frames(1);
  ads.Seconds(0.3);
  ASSERT_EQ(ads.Banners().size(), 1u);
  EXPECT_EQ(ads.Banners()[0].unit, "b/three");
  EXPECT_EQ(ads.Banners()[0].position, AdPosition::TopRight);
  EXPECT_EQ(ads.petrel->bannerIndex, 2);
  EXPECT_FALSE(ads.petrel->isBannerLoading);
}

TEST(PetrelManager, TheInterstitialWaterfallStopsAfterTheLastUnit) {
  Ads ads("nofill");
  ads.Seconds(5.0);
  // interstitial units in content/ads.json: three, each tried once, then nothing more.
  EXPECT_EQ(ads.Requests(AdNetworkId::Primary, "interstitial "), 3);
  // The index counts from 0 and rests on the last unit tried, so three units leave it at 2 instead
  // of wrapping round.
  EXPECT_EQ(ads.petrel->interIndex, 2);
  EXPECT_FALSE(ads.petrel->isInterLoading);
  // A fresh load starts again at the top.
  EXPECT_FALSE(ads.petrel->isInterstitialAdAvailable());
  EXPECT_EQ(ads.petrel->interIndex, 0);
}

TEST(RewardedInterstitalManager, ItsWaterfallNeverGoesBackToTheFirstUnit) {
  Ads ads("fill,primary.rewardedinterstitial=nofill");
  ads.Seconds(5.0);
  const int units = static_cast<int>(ads.interstitial->RewardedInterstitialID.size());
  // The checker hands over to the rewarded video once this index is above 2, so at least four
  // units are needed for an exhausted waterfall to get there.
  ASSERT_GE(units, 4);
  EXPECT_EQ(ads.interstitial->RewardedIndex, units - 1);
  EXPECT_EQ(ads.Requests(AdNetworkId::Primary, "rewardedinterstitial "), units);
  // Unlike the plain interstitial, a new load asks for the last unit again: the index stays at
  // units - 1 and the newest request names the final id.
  ads.interstitial->LoadRewardedInterstitial();
  ads.Seconds(1.0);
  EXPECT_EQ(ads.interstitial->RewardedIndex, units - 1);
  const std::vector<std::string>& requests = ads.services().primary().requests();
  EXPECT_EQ(requests.back(), "rewardedinterstitial " + ads.interstitial->RewardedInterstitialID.back());
}

// The rewarded interstitial (the checker's usual path): what each outcome runs, once.
struct RewardedCase {
  const char* ads;
  int success, fail;
};
class RewardedInterstitialOutcomes : public testing::TestWithParam<RewardedCase> {};

TEST_P(RewardedInterstitialOutcomes, RunAtMostOneCallbackOnceOnTheMainThread) {
  const RewardedCase c = GetParam();
  Ads ads(c.ads);
  ads.Seconds(1.5);  // initialised and loaded (or not)
  gameplay_test::LogRecorder log;
  Calls calls;
  RewardedAdsChecker::ShowRewardedAd(calls.Success(), calls.Fail());
  ads.Frames(2);
  // Not every outcome puts something on screen, so the pause is checked only when an advertisement
  // is up.
  if (ads.services().fullScreen()) {
    EXPECT_EQ(ads.timeScale(), 0.0f);  // the game stands still behind it
  }
  ads.Play(10.0);
  EXPECT_EQ(calls.success, c.success) << c.ads;
  EXPECT_EQ(calls.fail, c.fail) << c.ads;
  EXPECT_FALSE(calls.offMainThread);
  EXPECT_EQ(ads.timeScale(), 1.0f);
  EXPECT_FALSE(ads.services().fullScreen());
  // The log line and the failure callback go together: the line must be present when the callback
  // ran and absent when it did not.
  EXPECT_EQ(log.Contains("Rewarded Call Failed"), c.fail > 0);
}

// Exactly one callback runs in each row. Only a filled advertisement watched to its reward
// succeeds; one closed early counts as a failure, just like no fill or a failed show.
INSTANTIATE_TEST_SUITE_P(EachOutcome, RewardedInterstitialOutcomes,
                         testing::Values(RewardedCase{"fill", 1, 0}, RewardedCase{"nofill", 0, 1},
                                         RewardedCase{"fail", 0, 1}, RewardedCase{"close", 0, 1}));

TEST(RewardedAdsChecker, TheRewardedVideoTakesOverOnceTheInterstitialWaterfallIsPastItsThirdUnit) {
  struct Case {
    const char* video;
    int success;
  };
  // Only the filled video runs a callback. The other three outcomes end with neither success nor
  // failure, so a caller on this path cannot count on being told.
  for (const Case c : {Case{"fill", 1}, Case{"close", 0}, Case{"nofill", 0}, Case{"fail", 0}}) {
    Ads ads(std::string("fill,primary.rewardedinterstitial=nofill,primary.rewarded=") + c.video);
    ads.Seconds(4.0);
    ASSERT_GT(ads.interstitial->RewardedIndex, 2);
    Calls calls;
    int successFrame = -1, rewardFrame = -1;
    RewardedAdsChecker::ShowRewardedAd(
        [&] {
          calls.Success()();
          successFrame = static_cast<int>(ads.game.engine().clock().frameCount());
        },
        calls.Fail());
    // Written out instead of using Play because the frame in which the reward is earned has to be
    // noted while the advertisement is still up. 600 frames are 10 s.
    for (int i = 0; i < 600; ++i) {
      if (ads.services().WhereAPlayerTaps()) ads.services().TapClose();
      const auto& f = ads.services().fullScreen();
      if (f && f->rewardEarned && rewardFrame < 0) rewardFrame = static_cast<int>(ads.game.engine().clock().frameCount());
      ads.game.Step();
    }
    EXPECT_EQ(calls.success, c.success) << c.video;
    EXPECT_EQ(calls.fail, 0) << c.video;  // the video path never reports failure
    if (c.success) {
      EXPECT_GT(successFrame, rewardFrame);  // handed over on a later frame, not at once
    }
  }
}

TEST(VarnAdsManager, InterstitialsAndRewardedVideosFallBackToTheSecondaryNetwork) {
  // The primary network has nothing for either format, which forces both requests onto the
  // secondary one.
  Ads ads("fill,primary.interstitial=nofill,primary.rewarded=nofill,secondary.rewarded=close");
  ads.Seconds(3.0);
  ads.wrapper->ShowInterstitial();
  ads.Frames(2);
  ASSERT_TRUE(ads.services().fullScreen());
  EXPECT_EQ(ads.services().fullScreen()->network, AdNetworkId::Secondary);
  EXPECT_EQ(ads.services().fullScreen()->format, AdFormat::Interstitial);
  ads.Play(3.0);
  EXPECT_FALSE(ads.services().fullScreen());

  // The secondary network's rewarded video pays out when its show completes, even skipped.
  Calls calls;
  ads.wrapper->ShowRewardedAd(calls.Success(), calls.Fail());
  ads.Frames(2);
  ASSERT_TRUE(ads.services().fullScreen());
  EXPECT_EQ(ads.services().fullScreen()->network, AdNetworkId::Secondary);
  // The secondary video is set to close, an outcome that runs the failure callback for the primary
  // rewarded interstitial but success here.
  ads.Play(8.0);
  EXPECT_EQ(calls.success, 1);
  EXPECT_EQ(calls.fail, 0);
}

TEST(AppOpenAdManager, NoAppOpenAdvertisementRightAfterAnotherFullScreenOne) {
  Ads ads;
  // Needed for the last check: without it a hidden banner would not return after the app-open
  // advertisement.
  ads.wrapper->RespawnPreviousBanner = true;
  ads.Seconds(3.0);
  ads.wrapper->ShowInterstitial();
  ads.Frames(2);
  ASSERT_TRUE(ads.services().fullScreen());
  ads.Play(3.0);
  ASSERT_FALSE(ads.services().fullScreen());
  // Back from the background within 3 s of the close: nothing.
  ads.game.engine().SetApplicationPaused(true);
  ads.game.engine().SetApplicationPaused(false);
  ads.Seconds(1.0);
  EXPECT_FALSE(ads.services().fullScreen());
  // Later, a return from the background brings one up, with the banner out of its way and back after.
  ads.Seconds(3.0);
  ads.wrapper->ShowBanner(AdSize::Banner(), AdPosition::Top);
  ads.Seconds(1.0);
  ASSERT_EQ(ads.Banners().size(), 1u);
  ads.game.engine().SetApplicationPaused(true);
  // No frame runs between the two calls, so leaving and returning fall in the same frame and only
  // the return can bring an advertisement up.
  ads.game.engine().SetApplicationPaused(false);
  ads.Seconds(1.0);
  ASSERT_TRUE(ads.services().fullScreen());
  EXPECT_EQ(ads.services().fullScreen()->format, AdFormat::AppOpen);
  EXPECT_TRUE(ads.Banners().empty());
  ads.Play(3.0);
  ads.Seconds(1.0);
  EXPECT_EQ(ads.Banners().size(), 1u);
}

TEST(PetrelManager, RequestsAskForPersonalisedAdvertisementsOnlyWithConsent) {
  struct Case {
    int setConsent, consentValue;
    const char *primaryNpa, *appOpenNpa;
  };
  // An npa of 1 asks for non-personalised advertisements. The interstitial follows setConsent,
  // while app-open follows ConsentValue: with 1 and 0 stored, the interstitial sends 0 but
  // app-open still sends 1. Only the last row personalises both.
  for (const Case c : {Case{0, 0, "1", "1"}, Case{1, 0, "0", "1"}, Case{1, 2, "0", "0"}}) {
    // The host must exist before preferences can be saved, and the managers must start after that
    // so their first requests carry the stored consent. Hence the late Boot.
    Ads ads("fill", false);
    game::PrefManager::SaveInt("setConsent", c.setConsent);
    game::PrefManager::SaveInt("ConsentValue", c.consentValue);
    ads.Boot();
    ads.Seconds(1.0);
    const platform::AdExtras* inter = ads.services().primary().lastExtras(AdFormat::Interstitial);
    const platform::AdExtras* open = ads.services().primary().lastExtras(AdFormat::AppOpen);
    const platform::AdExtras* ri = ads.services().primary().lastExtras(AdFormat::RewardedInterstitial);
    ASSERT_TRUE(inter && open && ri);
    EXPECT_EQ(inter->at("npa"), c.primaryNpa);
    EXPECT_EQ(open->at("npa"), c.appOpenNpa);
    // The rewarded interstitial sends no extras in any row, so consent does not show in its
    // request.
    EXPECT_TRUE(ri->empty());
  }
}

TEST(VireoAdsHandler, AfterItsShowThePausedGameStaysPausedAndARunningOneRunsOn) {
  for (const float before : {0.0f, 1.0f}) {
    // No Boot here: the handler runs without the other managers, so the time scale seen below is
    // its own doing.
    Ads ads("fill", false);
    auto* handler = ads.Make<game::VireoAdsHandler>("VireoAdsHandler");
    ads.Seconds(2.0);
    // Set just before the show, because this is the value that must come back. A handler that
    // simply wrote 1 at the close would pass the second run but set a paused game going in the
    // first.
    ads.game.engine().clock().SetTimeScale(before);
    handler->ShowInterstitial();
    ads.Frames(2);
    ASSERT_TRUE(ads.services().fullScreen());
    EXPECT_EQ(ads.timeScale(), 0.0f);
    ads.Play(3.0);
    EXPECT_EQ(ads.timeScale(), before);
  }
}

}  // namespace
