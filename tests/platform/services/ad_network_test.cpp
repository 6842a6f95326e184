// The simulated advertising networks: outcomes from --ads, delays on the frame clock, what the screen
// shows and what a tap on it does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/services/ad_network.h"
#include "platform/services/main_thread_queue.h"
#include "platform/services/service_scheduler.h"
#include "platform/time/clock.h"

namespace {
using platform::AdFormat;
using platform::AdNetworkId;
using platform::AdOutcome;
using platform::AdOutcomes;
using Mode = platform::ServiceScheduler::Mode;

// A bare outcome covers every network and format, while a network.format item narrows to one pair,
// so the banner below reads Fill from the leading item. Spaces around an item and its equals sign
// are accepted.
TEST(AdOutcomes, ParsesOneOutcomeOrNetworkAndFormatItems) {
  AdOutcomes o;
  std::string error;
  ASSERT_TRUE(AdOutcomes::Parse("fill,primary.rewarded=nofill, secondary.interstitial = close", o, error)) << error;
  EXPECT_EQ(o.Of(AdNetworkId::Primary, AdFormat::Rewarded), AdOutcome::NoFill);
  EXPECT_EQ(o.Of(AdNetworkId::Secondary, AdFormat::Interstitial), AdOutcome::Close);
  EXPECT_EQ(o.Of(AdNetworkId::Primary, AdFormat::Banner), AdOutcome::Fill);
  // The order decides, not how specific an item is: the bare nofill comes second and so overrides
  // the fail given to this very pair.
  ASSERT_TRUE(AdOutcomes::Parse("primary.appopen=fail,nofill", o, error));  // later items win
  EXPECT_EQ(o.Of(AdNetworkId::Primary, AdFormat::AppOpen), AdOutcome::NoFill);

  struct Bad {
    const char* text;
    // A piece of text the error must contain, so the message points at the part of the input that
    // was wrong.
    const char* named;
  };
  for (const Bad b : {Bad{"", "needs an outcome"}, Bad{"maybe", "\"maybe\""}, Bad{"tertiary.banner=fill", "tertiary"},
                      Bad{"primary.video=fill", "primary.video"}, Bad{"primary.banner=often", "\"often\""},
                      Bad{"primary=fill", "primary=fill"}}) {
    AdOutcomes keep;
    // None of the bad texts asks for fail, so reading Fail back afterwards shows that a refused
    // parse wrote nothing for this pair.
    keep.Set(AdNetworkId::Primary, AdFormat::Banner, AdOutcome::Fail);
    EXPECT_FALSE(AdOutcomes::Parse(b.text, keep, error)) << b.text;
    EXPECT_NE(error.find(b.named), std::string::npos) << error;
    EXPECT_EQ(keep.Of(AdNetworkId::Primary, AdFormat::Banner), AdOutcome::Fail);  // untouched
  }
}

// A clock, the scheduler, the queue and the ad services, stepped as the frame loop steps them.
struct Screen {
  explicit Screen(Mode mode) : scheduler(clock, mode), ads(scheduler) {
    // All five are whole numbers of 0.25 s frames (2, 1, 8, 12 and 4) and exact in binary, so the
    // step counts in the tests don't hang on rounding.
    ads.SetTimings({0.5, 0.25, 2.0, 3.0, 1.0});
  }
  // Pump comes before Drain so that an answer posted by work due this frame is seen within the
  // same step, even from the worker thread. Update runs last, so whatever it causes to be posted
  // waits for the next step's Drain.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      input.BeginFrame();
      ads.TakeInput(input);
      clock.BeginFrame(0.25f);
      scheduler.Pump();
      queue.Drain();
      ads.Update(scheduler.now());
    }
  }
  // A finger down and up on a point, over two frames.
  void Tap(platform::Vec2 p) {
    // The touch is fed ahead of Step, which hands the input to the services before moving the
    // clock. A tap therefore also costs two frames, 0.5 s, which the tests count in their timings.
    input.FeedTouch(1, platform::TouchAction::Down, p);
    Step();
    input.FeedTouch(1, platform::TouchAction::Up, p);
    Step();
  }
  // Declaration order matters: the scheduler is built from the clock and the services from the
  // scheduler. Destruction runs the other way, so the queue outlives the scheduler whose work
  // posts to it.
  platform::Clock clock;
  platform::Input input;
  platform::MainThreadQueue queue;
  platform::ServiceScheduler scheduler;
  platform::AdServices ads;
};

class AdNetworkModes : public testing::TestWithParam<Mode> {};

TEST_P(AdNetworkModes, AnInterstitialLoadsShowsAndClosesOnlyThroughItsCloseButtonAfterTwoSeconds) {
  Screen s(GetParam());
  platform::SimulatedAdNetwork& net = s.ads.primary();
  std::vector<std::string> seen;  // written on the main thread only: the events are handed over
  // The text is captured by value because the posted task runs after the callback that made it has
  // returned.
  auto note = [&](std::string what) { s.queue.Post([&seen, what] { seen.push_back(what); }); };
  net.Initialize([&] { note("initialised"); });
  int adId = -1;
  net.Load({AdFormat::Interstitial, "unit/a", {{"npa", "1"}}}, [&](int id, const std::string& error) {
    note(error.empty() ? "loaded" : "failed");
    s.queue.Post([&adId, id] { adId = id; });
  });
  s.Step(1);  // 0.25 s: the load's own time is over, but the network is still starting: it waits
  EXPECT_TRUE(seen.empty());
  s.Step(1);  // 0.5 s: initialised, and then the load answers
  EXPECT_EQ(seen, (std::vector<std::string>{"initialised", "loaded"}));
  ASSERT_GT(adId, 0);

  platform::SimulatedAdNetwork::ShowEvents events;
  events.opened = [&] { note("opened"); };
  events.closed = [&](bool watched) { note(watched ? "closed" : "closed early"); };
  events.failedToShow = [&](const std::string&) { note("failed to show"); };
  net.Show(adId, events);
  // The screen is taken as soon as Show returns, before any frame, while the opened event is
  // checked a step later.
  ASSERT_TRUE(s.ads.fullScreen());
  s.Step(1);
  EXPECT_EQ(seen.back(), "opened");
  // Worked out from the screen size, since the first tap needs the place before the button is
  // visible.
  const platform::Vec2 close = platform::AdServices::CloseButtonRect(1280, 720).center();
  s.Tap(close);  // too early: the button is not there yet
  EXPECT_TRUE(s.ads.fullScreen());
  EXPECT_FALSE(s.ads.WhereAPlayerTaps());
  // One step, two for the early tap and these six make nine since Show, 2.25 s, just past the 2 s
  // wait.
  s.Step(6);
  ASSERT_TRUE(s.ads.WhereAPlayerTaps());
  s.Tap({640, 360});  // elsewhere on the advertisement: nothing
  EXPECT_TRUE(s.ads.fullScreen());
  s.Tap(close);
  EXPECT_FALSE(s.ads.fullScreen());
  s.Step(1);
  EXPECT_EQ(seen.back(), "closed");
  // An advertisement shows once.
  net.Show(adId, events);
  s.Step(1);
  EXPECT_EQ(seen.back(), "failed to show");
  EXPECT_EQ(net.lastExtras(AdFormat::Interstitial)->at("npa"), "1");
}

TEST_P(AdNetworkModes, ARewardedOnePaysOnlyWhenWatchedToTheEnd) {
  for (const bool watch : {true, false}) {
    Screen s(GetParam());
    platform::SimulatedAdNetwork& net = s.ads.secondary();
    net.Initialize(nullptr);
    int adId = 0;
    net.Load({AdFormat::Rewarded, "placement", {}}, [&](int id, const std::string&) { s.queue.Post([&adId, id] { adId = id; }); });
    // Three frames, 0.75 s, cover the 0.5 s start and the 0.25 s load even if they ran one after
    // the other.
    s.Step(3);
    ASSERT_GT(adId, 0);
    int rewards = 0, closes = 0;
    bool watchedToEnd = false;
    platform::SimulatedAdNetwork::ShowEvents events;
    events.rewardEarned = [&] { s.queue.Post([&] { ++rewards; }); };
    // The flag is copied because it is a parameter of the outer callback, gone by the time the
    // queue runs the task; the counters live in the loop body and can be referenced.
    events.closed = [&](bool watched) { s.queue.Post([&, watched] { ++closes; watchedToEnd = watched; }); };
    net.Show(adId, events);
    // 13 frames are 3.25 s, past the 3 s length; 2 frames are 0.5 s, and the tap's two more reach
    // just 1 s. In the watched pass the advertisement must still be up, as reaching its end
    // doesn't close it.
    s.Step(watch ? 13 : 2);
    ASSERT_TRUE(s.ads.fullScreen());
    EXPECT_TRUE(s.ads.fullScreen()->closeButtonVisible);  // giving up is always possible
    s.Tap(s.ads.fullScreen()->closeButton.center());
    s.Step(2);
    EXPECT_EQ(rewards, watch ? 1 : 0);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(watchedToEnd, watch);
  }
}

TEST_P(AdNetworkModes, OutcomesDecideFillNoFillAndFailureToShow) {
  struct Case {
    const char* ads;
    bool loads, shows;
  };
  // A fail still loads and is refused at Show, unlike nofill, which never gives an id. A close
  // loads and shows like fill and differs in the playerClosesEarly flag.
  for (const Case c : {Case{"fill", true, true}, Case{"nofill", false, false}, Case{"fail", true, false},
                       Case{"close", true, true}}) {
    Screen s(GetParam());
    AdOutcomes o;
    std::string error;
    // The leading fill gives the other pairs a known outcome, and the later item then overrides
    // the one under test.
    ASSERT_TRUE(AdOutcomes::Parse(std::string("fill,primary.rewarded=") + c.ads, o, error));
    s.ads.Configure(o);
    s.ads.primary().Initialize(nullptr);
    int adId = -1;
    s.ads.primary().Load({AdFormat::Rewarded, "u", {}}, [&](int id, const std::string&) { s.queue.Post([&adId, id] { adId = id; }); });
    s.Step(3);
    EXPECT_EQ(adId > 0, c.loads) << c.ads;
    if (!c.loads) continue;
    bool failed = false;
    platform::SimulatedAdNetwork::ShowEvents events;
    events.failedToShow = [&](const std::string&) { s.queue.Post([&] { failed = true; }); };
    s.ads.primary().Show(adId, events);
    s.Step(1);
    EXPECT_EQ(s.ads.fullScreen().has_value(), c.shows) << c.ads;
    EXPECT_EQ(failed, !c.shows) << c.ads;
    if (c.shows) {
      EXPECT_EQ(s.ads.fullScreen()->playerClosesEarly, std::string(c.ads) == "close");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothWays, AdNetworkModes, testing::Values(Mode::WorkerThread, Mode::MainThreadTimer),
                         [](const testing::TestParamInfo<Mode>& i) {
                           // The names become part of the test names, where GoogleTest accepts
                           // only letters, digits and underscores.
                           return i.param == Mode::WorkerThread ? std::string("WorkerThread") : std::string("MainThreadTimer");
                         });

TEST(AdServices, BannersAreTheirSizeScaledToTheScreenAtTheirAnchor) {
  // 1280 x 720: 2 pixels per dp.
  const platform::Rect big = platform::AdServices::BannerRect(platform::AdSize::MediumRectangle(),
                                                              platform::AdPosition::TopLeft, 1280, 720);
  // 300 x 250 dp becomes 600 x 500 pixels. y counts up from the bottom, so touching the top means
  // 720 - 500 = 220.
  EXPECT_EQ(big, platform::Rect(0, 220, 600, 500));
  const platform::Rect small = platform::AdServices::BannerRect(platform::AdSize::Banner(), platform::AdPosition::Top, 1280, 720);
  // 320 x 50 dp becomes 640 x 100, centred at (1280 - 640) / 2 = 320 with its lower edge at 720 -
  // 100 = 620.
  EXPECT_EQ(small, platform::Rect(320, 620, 640, 100));
  EXPECT_EQ(platform::AdServices::BannerRect(platform::AdSize::Banner(), platform::AdPosition::BottomLeft, 1280, 720),
            platform::Rect(0, 0, 640, 100));
}

}  // namespace
