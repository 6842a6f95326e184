// The player's part with advertisements in runs nobody watches: closing them through the input layer.
#include <gtest/gtest.h>

#include "app/bot/ad_player.h"
#include "app/bot/bot_hands.h"
#include "platform/services/platform_services.h"
#include "tests/support/test_host.h"

namespace {
using platform::AdFormat;

struct HeadlessRun {
  explicit HeadlessRun(const std::string& outcomes) : ads(host.engine().services().ads()) {
    std::string error;
    EXPECT_TRUE(ads.Configure(outcomes, error)) << error;
    // The frame counts in the tests below depend on these timings, so change both together.
    ads.SetTimings({0.1, 0.1, 2.0, 3.0, 1.0});
    ads.primary().Initialize(nullptr);
  }
  // Frames as the headless runner runs them: the hands feed, the frame runs, the player looks.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      hands.Feed(host.engine().input());
      host.Step(1);
      // The player looks after the step, so a touch it gives the hands now reaches the input on
      // the next pass, at Feed.
      player.AfterFrame(ads, hands);
    }
  }
  int LoadAndShow(AdFormat format, bool& closed, bool& watched) {
    int adId = 0;
    auto& queue = host.engine().services().mainThread();
    // The id arrives through the main-thread queue, during the 20 frames below. Until then adId
    // stays 0, which the tests' ASSERT_GT takes as no ad loaded.
    ads.primary().Load({format, "unit", {}}, [&](int id, const std::string&) { queue.Post([&adId, id] { adId = id; }); });
    Frames(20);
    platform::SimulatedAdNetwork::ShowEvents events;
    // Both flags belong to the caller and are written in a later frame, so they must outlive the
    // frames run after this returns.
    events.closed = [&](bool w) { queue.Post([&closed, &watched, w] { closed = true; watched = w; }); };
    ads.primary().Show(adId, events);
    return adId;
  }
  // Must stay declared before ads, whose initializer reads the host's engine.
  testing_support::TestHost host;
  platform::AdServices& ads;
  app::bot::BotHands hands;
  app::bot::AdPlayer player;
};

TEST(AdPlayer, ClosesAnInterstitialWithATapOnItsCloseButtonOnceTheButtonIsThere) {
  HeadlessRun run("fill");
  bool closed = false, watched = false;
  ASSERT_GT(run.LoadAndShow(AdFormat::Interstitial, closed, watched), 0);
  run.Frames(100);  // 1.67 s: the close button is not there yet
  EXPECT_TRUE(run.ads.fullScreen());
  EXPECT_EQ(run.player.taps(), 0);
  // 140 frames since Show, about 2.33 s at 60 a second.
  run.Frames(40);
  EXPECT_FALSE(run.ads.fullScreen());
  EXPECT_TRUE(closed);
  EXPECT_EQ(run.player.taps(), 1);
}

TEST(AdPlayer, WatchesARewardedOneToTheEndUnlessTheRunSaysThePlayerGivesUp) {
  for (const char* outcome : {"fill", "close"}) {
    HeadlessRun run(outcome);
    bool closed = false, watched = false;
    ASSERT_GT(run.LoadAndShow(AdFormat::Rewarded, closed, watched), 0);
    // 4 s at 60 frames a second; both outcomes must close within it, and only watched tells them
    // apart.
    run.Frames(240);
    EXPECT_TRUE(closed) << outcome;
    EXPECT_EQ(watched, std::string(outcome) == "fill") << outcome;
  }
}

}  // namespace
