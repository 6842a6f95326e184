// The analytics facade: one per process, ready only when the service says so, drops events until then.
#include <gtest/gtest.h>

#include "game/services/fb_analytics.h"
#include "tests/game/core/gameplay_host.h"

namespace {
using game::FbAnalytics;
using platform::DependencyStatus;

// Checks what becomes of events before, after and without a positive answer from the analytics
// service. A test builds a host, puts a facade into it by hand or through a scene file, steps
// frames until the dependency check is answered, then reads the events the service recorded.
// Instance() is shared by the whole process, so each host is local to its test and must leave that
// pointer null when it goes.
FbAnalytics* MakeFacade(gameplay_test::GameplayHost& game, const std::string& name = "FbAnalytics") {
  return game.scenes().CreateObject(name)->AddComponent<FbAnalytics>();
}

TEST(FbAnalytics, EventsBeforeTheServiceIsReadyAreDropped) {
  gameplay_test::GameplayHost game;
  FbAnalytics* a = MakeFacade(game);
  EXPECT_EQ(FbAnalytics::Instance(), a);
  a->LogEvent("TooEarly");
  game.Step();
  a->LogEvent("StillTooEarly");  // the answer takes a short while in real time
  ASSERT_TRUE(game.StepUntilAnalyticsAnswered());
  ASSERT_TRUE(a->ready());
  EXPECT_EQ(a->dependencyStatus, DependencyStatus::Available);
  a->LogEvent("ZideFirstOpen");
  const auto& events = game.services().analytics().events();
  // One event in the list shows that the two early ones were dropped, not queued and sent once the
  // service became ready.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "ZideFirstOpen");
}

TEST(FbAnalytics, AnUnavailableServiceIsReportedAndNothingIsEverSent) {
  gameplay_test::GameplayHost game;
  // This must come before the facade is made, so that its check gets this answer. The 0 is the
  // delay in seconds.
  game.services().analytics().Configure({0.0f, DependencyStatus::UnavailableUpdaterequired});
  gameplay_test::LogRecorder log;
  FbAnalytics* a = MakeFacade(game);
  ASSERT_TRUE(game.StepUntilAnalyticsAnswered());
  // Finished and ready are separate: a check that ends with a bad status is finished, yet ready()
  // stays false.
  EXPECT_TRUE(a->checkFinished());
  EXPECT_FALSE(a->ready());
  EXPECT_EQ(a->dependencyStatus, DependencyStatus::UnavailableUpdaterequired);
  EXPECT_TRUE(log.Contains("UnavailableUpdaterequired", platform::LogLevel::Error));
  a->LogEvent("LevelStartJungleMode3Level1");
  EXPECT_TRUE(game.services().analytics().events().empty());
}

TEST(FbAnalytics, ASecondCopyRemovesItselfAndTheFirstStaysAcrossSceneLoads) {
  testing_support::TempDir content;
  // Both scenes hold a facade of their own, so loading B brings in a second one while the first is
  // still alive.
  content.WriteFile("scenes.json", R"({"scenes": ["A", "B"]})");
  content.WriteFile("scenes/A.json", R"({"objects": [{"id": "fb", "components": [{"type": "FbAnalytics"}]}]})");
  content.WriteFile("scenes/B.json", R"({"objects": [{"id": "fb", "components": [{"type": "FbAnalytics"}]}]})");
  gameplay_test::GameplayHost game(platform::EngineConfig{"", content.path()});
  game.scenes().SetSceneList({"A", "B"});
  ASSERT_TRUE(game.scenes().LoadSceneNow("A"));
  FbAnalytics* first = FbAnalytics::Instance();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(game.StepUntilAnalyticsAnswered());
  ASSERT_TRUE(game.scenes().LoadScene("B"));
  game.Step(2);
  EXPECT_EQ(game.scenes().activeScene().name(), "B");
  EXPECT_EQ(FbAnalytics::Instance(), first);
  EXPECT_TRUE(first->ready());
  EXPECT_TRUE(game.scenes().FindObjectsOfType<FbAnalytics>(true).size() == 1);
  EXPECT_EQ(game.services().analytics().pendingChecks(), 0);  // the copy asked nothing
}

TEST(FbAnalytics, TheInstanceIsClearedWhenItsEngineGoes) {
  {
    // The inner block destroys the host, and the engine with it, before the pointer is read again.
    gameplay_test::GameplayHost game;
    MakeFacade(game);
    EXPECT_NE(FbAnalytics::Instance(), nullptr);
  }
  EXPECT_EQ(FbAnalytics::Instance(), nullptr);
}

}  // namespace
