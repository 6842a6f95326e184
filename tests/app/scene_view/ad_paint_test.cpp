// What the window draws of the simulated advertisements.
#include <gtest/gtest.h>

#include <string>

#include "app/scene_view/ad_paint.h"
#include "platform/services/ad_network.h"
#include "platform/services/main_thread_queue.h"
#include "platform/services/service_scheduler.h"
#include "platform/time/clock.h"

namespace {

// Runs the simulated ad services on a clock the test moves by hand, and collects what the window
// would paint for them. Nothing loads or counts down unless Step is called, so a test decides
// exactly how much time has passed before it calls Paint.
struct Screen {
  Screen() : scheduler(clock, platform::ServiceScheduler::Mode::MainThreadTimer), ads(scheduler) {
    ads.SetTimings({0.25, 0.25, 2.0, 3.0, 1.0});
    ads.primary().Initialize(nullptr);
  }
  // Each step is a quarter of a second, so four make one second. The clock moves first, so that
  // the scheduler's callbacks and the ad update work with the new time.
  void Step(int n) {
    for (int i = 0; i < n; ++i) {
      clock.BeginFrame(0.25f);
      scheduler.Pump();
      queue.Drain();
      ads.Update(scheduler.now());
    }
  }
  std::vector<app::UiPaintOp> Paint() {
    std::vector<app::UiPaintOp> ops;
    app::AddAdvertisements(ads, 1280, 720, ops);
    return ops;
  }
  // Looks for a part of the text within one span; words split across two spans are not found.
  static bool HasText(const std::vector<app::UiPaintOp>& ops, const std::string& text) {
    for (const auto& op : ops)
      if (op.kind == app::UiPaintOp::Kind::Text)
        for (const auto& s : op.spans)
          if (s.text.find(text) != std::string::npos) return true;
    return false;
  }
  // Members are built in the order declared: the scheduler takes the clock and the ads take the
  // scheduler, so each must come after what it uses.
  platform::Clock clock;
  platform::MainThreadQueue queue;
  platform::ServiceScheduler scheduler;
  platform::AdServices ads;
};

TEST(AdPaint, ABannerIsARectangleOfItsSizeAtItsAnchorLabelledAsATestAdvertisement) {
  Screen s;
  s.ads.primary().CreateBanner({platform::AdFormat::Banner, "b", {}}, platform::AdSize::MediumRectangle(),
                               platform::AdPosition::TopLeft, nullptr);
  EXPECT_TRUE(s.Paint().empty());  // not loaded yet
  s.Step(3);
  const std::vector<app::UiPaintOp> ops = s.Paint();
  ASSERT_FALSE(ops.empty());
  EXPECT_EQ(ops[0].kind, app::UiPaintOp::Kind::Rect);
  EXPECT_FLOAT_EQ(ops[0].rect.x, 0.0f);
  EXPECT_FLOAT_EQ(ops[0].rect.y, 0.0f);  // top-left, in window pixels counted from the top
  // A medium rectangle is 300 by 250 units, and in this 1280 by 720 window it is drawn at twice
  // that size.
  EXPECT_FLOAT_EQ(ops[0].rect.width, 600.0f);
  EXPECT_FLOAT_EQ(ops[0].rect.height, 500.0f);
  EXPECT_TRUE(Screen::HasText(ops, "Test advertisement"));
}

TEST(AdPaint, AnInterstitialCoversTheScreenAndItsCloseButtonComesAfterTwoSeconds) {
  Screen s;
  int adId = 0;
  // The id arrives through the callback while Step runs, so it stays 0 until the ad has loaded.
  // The check before Show depends on that.
  s.ads.primary().Load({platform::AdFormat::Interstitial, "i", {}}, [&](int id, const std::string&) { adId = id; });
  s.Step(3);
  ASSERT_GT(adId, 0);
  s.ads.primary().Show(adId, {});
  s.Step(1);
  std::vector<app::UiPaintOp> ops = s.Paint();
  ASSERT_FALSE(ops.empty());
  EXPECT_FLOAT_EQ(ops[0].rect.width, 1280.0f);
  EXPECT_FLOAT_EQ(ops[0].rect.height, 720.0f);
  EXPECT_TRUE(Screen::HasText(ops, "Test advertisement"));
  EXPECT_FALSE(Screen::HasText(ops, "X"));
  // Eight more steps add two seconds, which makes 2.25 s since Show.
  s.Step(8);
  EXPECT_TRUE(Screen::HasText(s.Paint(), "X"));
}

TEST(AdPaint, ARewardedOneCountsDownToItsReward) {
  Screen s;
  int adId = 0;
  s.ads.primary().Load({platform::AdFormat::Rewarded, "r", {}}, [&](int id, const std::string&) { adId = id; });
  s.Step(3);
  s.ads.primary().Show(adId, {});
  s.Step(1);
  // The steps since Show add up to 0.25 s here, then 1.25 s and finally 3.25 s, which takes the
  // text from 3 to 2 and past the end of the countdown.
  EXPECT_TRUE(Screen::HasText(s.Paint(), "Reward in 3 s"));
  s.Step(4);
  EXPECT_TRUE(Screen::HasText(s.Paint(), "Reward in 2 s"));
  s.Step(8);
  EXPECT_TRUE(Screen::HasText(s.Paint(), "Reward earned"));
}

}  // namespace
