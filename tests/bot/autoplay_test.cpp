// Whole levels played to their end in-process: a bot that never fires loses a timed level when its time
// runs out and is stuck on an untimed one; a bot that fires but misses never wins; and the same seed
// plays a level the same way twice, while another seed draws differently.
#include <gtest/gtest.h>

#include <string>

#include "app/bot/autoplay.h"
#include "game/weapon/fps_controller.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_manager.h"
#include "tests/support/test_host.h"

namespace {

using app::bot::LevelReport;

LevelReport Play(app::bot::LevelId id, app::bot::BotSettings settings, double timeLimit, const std::string& dataDir) {
  app::bot::AutoplayConfig config;
  config.dataDir = dataDir;
  config.bot = settings;
  config.timeLimitSeconds = timeLimit;
  LevelReport report;
  std::string error;
  EXPECT_TRUE(app::bot::PlayLevel(config, id, report, error)) << error;
  return report;
}

TEST(Autoplay, ABotThatNeverFiresLosesATimedLevelAndIsStuckOnAnUntimedOne) {
  app::bot::BotSettings neverFires;
  neverFires.fire = false;
  struct Case {
    const char* what;
    app::bot::LevelId id;
    double limit;
    LevelReport::Outcome outcome;
  } const cases[] = {
      // Jungle, Dino Hunt, level 2: a SneakMode level with 240 s on the clock.
      {"timed", {0, 0, 1}, 600.0, LevelReport::Outcome::Lost},
      // Jungle, Free Roam, level 1: no clock, and the deer never charge.
      {"untimed", {0, 2, 0}, 60.0, LevelReport::Outcome::Stuck},
  };
  for (const Case& c : cases) {
    testing_support::TempDir data;
    const LevelReport r = Play(c.id, neverFires, c.limit, data.path());
    EXPECT_EQ(r.outcome, c.outcome) << c.what << ": " << app::bot::FormatLevelLine(r);
    EXPECT_EQ(r.shots, 0) << c.what;
    EXPECT_EQ(r.kills, 0) << c.what;
    if (c.outcome == LevelReport::Outcome::Stuck) {
      EXPECT_EQ(r.frames, static_cast<int64_t>(c.limit * 60.0)) << c.what;
    } else {
      EXPECT_GT(r.gameSeconds, 240.0) << c.what;  // the clock ran out: after its 240 s, never before
    }
  }
}

TEST(Autoplay, ABotThatMissesNeverWins) {
  app::bot::BotSettings misses;
  misses.aimOffsetDegrees = 5.0f;  // over the animals' heads
  misses.fireOnlyOnTarget = false;
  testing_support::TempDir data;
  const LevelReport r = Play({0, 2, 0}, misses, 90.0, data.path());
  EXPECT_NE(r.outcome, LevelReport::Outcome::Won) << app::bot::FormatLevelLine(r);
  EXPECT_GT(r.shots, 3);
  EXPECT_EQ(r.kills, 0);
}

TEST(Autoplay, TheSameSeedPlaysALevelTheSameWay) {
  testing_support::TempDir a, b;
  const std::string first = app::bot::FormatLevelLine(Play({0, 2, 0}, {}, 120.0, a.path()));
  const std::string second = app::bot::FormatLevelLine(Play({0, 2, 0}, {}, 120.0, b.path()));
  EXPECT_EQ(first, second);
}

// The scope's sway, frame by frame, while the bot plays a level under `seed`: the sway is drawn from the
// run's random source every frame the rifle is zoomed.
std::vector<float> SwayTrace(uint64_t seed) {
  app::bot::AutoplayConfig config;
  config.seed = seed;
  app::bot::LevelSession session(config, {0, 2, 0});
  std::string error;
  EXPECT_TRUE(session.Start(error)) << error;
  std::vector<float> trace;
  while (!session.over() && session.frames() < 1500) {
    if (!session.Step(error)) {
      ADD_FAILURE() << error;
      break;
    }
    if (const auto* look = session.engine().scenes().FindObjectOfType<game::FPSController>()) {
      trace.push_back(look->noisedeltaX);
      trace.push_back(look->noisedeltaY);
    }
  }
  return trace;
}

TEST(Autoplay, TheSeedDecidesWhatTheGameDraws) {
  const std::vector<float> first = SwayTrace(1);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(SwayTrace(1), first);
  EXPECT_NE(SwayTrace(2), first);
  EXPECT_NE(SwayTrace(18446744073709551615u), first);
}

}  // namespace

