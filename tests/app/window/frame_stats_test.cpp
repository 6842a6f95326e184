// The frame-time report's arithmetic.
#include "app/window/frame_stats.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameStats, MeansPercentilesAndFrameRateComeFromTheSamples) {
  app::FrameStats stats;
  // Without samples the answer is exactly 0, not a division by zero or a read from an empty list.
  EXPECT_EQ(stats.Percentile(&app::FrameSample::draw, 99), 0.0);
  // Draw times run from 1 to 100 ms, so the mean is 50.5 ms and the 99th percentile is the 99th
  // smallest sample, 99 ms. Totals of 0.02 s make 50 frames a second.
  for (int i = 1; i <= 100; ++i) {
    app::FrameSample s;
    s.draw = i * 0.001;
    s.total = 0.02;
    stats.Add(s);
  }
  EXPECT_NEAR(stats.Mean(&app::FrameSample::draw), 0.0505, 1e-9);
  EXPECT_NEAR(stats.Percentile(&app::FrameSample::draw, 99), 0.099, 1e-9);
  EXPECT_NEAR(stats.Percentile(&app::FrameSample::draw, 50), 0.050, 1e-9);
  EXPECT_NEAR(stats.Percentile(&app::FrameSample::draw, 100), 0.100, 1e-9);
  EXPECT_NEAR(stats.FramesPerSecond(), 50.0, 1e-6);
  EXPECT_NE(stats.Summary().find("50.0 frames/s"), std::string::npos) << stats.Summary();
}

}  // namespace
