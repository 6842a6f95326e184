// The launch counter: "ZideSession" + the launch's number since a reference time that renews after a day.
#include "game/services/session_counter_per_day.h"

#include <gtest/gtest.h>

#include "game/core/pref_keys.h"
#include "platform/prefs/prefs_store.h"
#include "tests/game/core/gameplay_host.h"

namespace {
using game::LocalClock;
using game::LocalDateTime;
using game::SessionCounterPerDayV;
using Mode = SessionCounterPerDayV::TimeOrDateWise;

class SessionCounterTest : public ::testing::Test {
 protected:
  ~SessionCounterTest() override { LocalClock::Set({}); }

  // One launch at `when`: a fresh engine on the same data folder, the counter made as the splash makes it.
  // Answers the event it sent and the stored reference time.
  std::pair<std::string, std::string> Launch(const LocalDateTime& when, Mode mode) {
    LocalClock::Set([when] { return when; });
    gameplay_test::GameplayHost game(platform::EngineConfig{dir.path(), ""});
    platform::SceneManager& scenes = game.scenes();
    scenes.BeginBatch();
    auto* counter = scenes.CreateObject("SessionCounter")->AddComponent<SessionCounterPerDayV>();
    counter->_TimeOrDateWise = mode;
    scenes.EndBatch();
    // A copy in a later scene counts nothing.
    scenes.CreateObject("SessionCounter2")->AddComponent<SessionCounterPerDayV>();
    game.Step();
    EXPECT_EQ(SessionCounterPerDayV::Instance(), counter);
    const auto& events = game.services().analytics().events();
    EXPECT_EQ(events.size(), 1u);
    return {events.empty() ? "" : events.back().name, game.engine().prefs().GetString(game::pref_keys::kLastLaunchedDate)};
  }
  testing_support::TempDir dir;
};

TEST_F(SessionCounterTest, LaunchesCountUpWithinADayAndStartAgainAfterOne) {
  const LocalDateTime first{2026, 3, 10, 9, 0, 0};
  EXPECT_EQ(Launch(first, Mode::TimeWise).first, "ZideSession1");
  EXPECT_EQ(Launch(first.PlusSeconds(3600), Mode::TimeWise).first, "ZideSession2");
  EXPECT_EQ(Launch(first.PlusSeconds(7200), Mode::TimeWise).first, "ZideSession3");
  // A whole day after the last launch (the reference moves to every launch in TimeWise).
  EXPECT_EQ(Launch(first.PlusSeconds(7200 + 86400), Mode::TimeWise).first, "ZideSession1");
}

TEST_F(SessionCounterTest, DateWiseKeepsTheFirstLaunchOfTheDayAsReference) {
  const LocalDateTime morning{2026, 3, 10, 8, 0, 0};
  EXPECT_EQ(Launch(morning, Mode::DateWise).second, "2026-03-10 08:00:00");
  EXPECT_EQ(Launch(morning.PlusSeconds(5 * 3600), Mode::DateWise), std::make_pair(std::string("ZideSession2"), std::string("2026-03-10 08:00:00")));
  // Next morning, less than a day after the reference: the count goes on, the reference moves to today.
  EXPECT_EQ(Launch(morning.PlusSeconds(23 * 3600), Mode::DateWise), std::make_pair(std::string("ZideSession3"), std::string("2026-03-11 07:00:00")));
}

TEST_F(SessionCounterTest, AnUnreadableReferenceCountsAsTheFirstLaunch) {
  {
    gameplay_test::GameplayHost game(platform::EngineConfig{dir.path(), ""});
    game.engine().prefs().SetString(game::pref_keys::kLastLaunchedDate, "12/06/2019 18:32");
    game.engine().prefs().SetInt(game::pref_keys::kSessionNum, 7);
    game.Step();
  }
  EXPECT_EQ(Launch({2026, 1, 2, 3, 4, 5}, Mode::DateWise), std::make_pair(std::string("ZideSession1"), std::string("2026-01-02 03:04:05")));
}

}  // namespace
