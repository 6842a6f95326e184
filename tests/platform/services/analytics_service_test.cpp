// The analytics stand-in: answers on the main thread after a delay, events as JSON lines.
#include <gtest/gtest.h>
#include <unistd.h>  // symlink

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/services/platform_services.h"
#include "platform/time/clock.h"
#include "tests/support/test_host.h"

namespace {
using platform::AnalyticsService;
using platform::DependencyStatus;
using platform::MainThreadQueue;

// Drains until `done` or the wall-clock limit; true when done.
template <class Fn>
bool DrainUntil(MainThreadQueue& q, Fn done, double seconds = 5.0) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    q.Drain();
  }
  return true;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(AnalyticsService, TheDependencyAnswerComesLaterAndOnlyThroughTheMainThreadQueue) {
  platform::Clock clock;
  MainThreadQueue queue;
  AnalyticsService service("", queue, clock);
  service.Configure({0.02f, DependencyStatus::Available});
  const std::thread::id mainThread = std::this_thread::get_id();
  bool answered = false;
  std::thread::id answeredOn;
  service.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
    answered = true;
    answeredOn = std::this_thread::get_id();
    EXPECT_EQ(s, DependencyStatus::Available);
  });
  EXPECT_FALSE(answered);
  EXPECT_EQ(service.pendingChecks(), 1);
  // Without draining, nothing is delivered however long we wait.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_FALSE(answered);
  EXPECT_FALSE(service.initialized());
  ASSERT_TRUE(DrainUntil(queue, [&] { return answered; }));
  EXPECT_EQ(answeredOn, mainThread);
  EXPECT_TRUE(service.initialized());
  EXPECT_EQ(service.pendingChecks(), 0);
}

TEST(AnalyticsService, AnUnavailableAnswerLeavesItUninitialised) {
  platform::Clock clock;
  MainThreadQueue queue;
  AnalyticsService service("", queue, clock);
  service.Configure({0.0f, DependencyStatus::UnavailableMissing});
  DependencyStatus got = DependencyStatus::Available;
  bool answered = false;
  service.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
    got = s;
    answered = true;
  });
  ASSERT_TRUE(DrainUntil(queue, [&] { return answered; }));
  EXPECT_EQ(got, DependencyStatus::UnavailableMissing);
  EXPECT_FALSE(service.initialized());
}

TEST(AnalyticsService, GoingAwayWithACheckPendingNeverCallsBack) {
  platform::Clock clock;
  MainThreadQueue queue;
  bool answered = false;
  {
    AnalyticsService service("", queue, clock);
    service.Configure({10.0f, DependencyStatus::Available});
    service.CheckAndFixDependenciesAsync([&](DependencyStatus) { answered = true; });
  }  // joins its worker at once, without waiting out the delay
  queue.Drain();
  EXPECT_FALSE(answered);
  EXPECT_EQ(queue.pending(), 0u);
}

TEST(AnalyticsService, EventsAreAppendedAsJsonLinesWithFrameAndTime) {
  testing_support::TempDir dir;
  testing_support::TestHost host;
  const std::string path = dir.path() + "/analytics.jsonl";
  dir.WriteFile("analytics.jsonl", "{\"frame\":0,\"time\":0,\"event\":\"EarlierRun\"}\n");
  MainThreadQueue queue;
  {
    AnalyticsService service(path, queue, host.clock());
    host.Step(3, 0.25f);
    service.LogEvent("LevelStartJungleMode3Level1");
    service.LogEvent("LevelProgression", "Started", "Level1");
    service.LogEvent("Odd \"name\"\n");
    ASSERT_EQ(service.events().size(), 3u);
  }
  std::istringstream lines(ReadFile(path));
  std::vector<nlohmann::json> got;
  for (std::string line; std::getline(lines, line);) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << line;
    got.push_back(j);
  }
  ASSERT_EQ(got.size(), 4u);  // the earlier run's line is kept
  EXPECT_EQ(got[0]["event"], "EarlierRun");
  EXPECT_EQ(got[1]["event"], "LevelStartJungleMode3Level1");
  EXPECT_EQ(got[1]["frame"], 3);
  EXPECT_DOUBLE_EQ(got[1]["time"].get<double>(), 0.75);
  EXPECT_FALSE(got[1].contains("param"));
  EXPECT_EQ(got[2]["param"], "Started");
  EXPECT_EQ(got[2]["value"], "Level1");
  EXPECT_EQ(got[3]["event"], "Odd \"name\"\n");
  EXPECT_EQ(AnalyticsService::ToJsonLine(platform::AnalyticsEvent{7, 0.25, "E", false, "", ""}),
            R"({"frame":7,"time":0.25,"event":"E"})");
}

TEST(AnalyticsService, ALinkInPlaceOfTheLogIsRefusedNotFollowed) {
  testing_support::TempDir dir;
  testing_support::TestHost host;
  dir.WriteFile("elsewhere.txt", "not the game's\n");
  const std::string path = dir.path() + "/analytics.jsonl";
  ASSERT_EQ(::symlink((dir.path() + "/elsewhere.txt").c_str(), path.c_str()), 0);
  MainThreadQueue queue;
  {
    AnalyticsService service(path, queue, host.clock());
    service.LogEvent("LevelStartJungleMode3Level1");
    EXPECT_EQ(service.events().size(), 1u);  // kept in memory, as for any log that cannot be opened
  }
  EXPECT_EQ(ReadFile(dir.path() + "/elsewhere.txt"), "not the game's\n");
}

TEST(PlatformServices, WithoutADataFolderEventsStayInMemory) {
  platform::Clock clock;  // no engine: the services stand alone here
  platform::PlatformServices services("", clock);
  EXPECT_TRUE(services.analytics().filePath().empty());
  services.analytics().LogEvent("A");
  EXPECT_EQ(services.analytics().events().size(), 1u);
}

TEST(MainThreadQueue, RunsTasksInPostingOrderAndTimersWhenDue) {
  MainThreadQueue q;
  std::vector<int> ran;
  q.PostAfter(0.02, [&] { ran.push_back(3); });
  q.Post([&] { ran.push_back(1); });
  q.Post([&] {
    ran.push_back(2);
    q.Post([&] { ran.push_back(4); });  // waits for the next drain
  });
  EXPECT_EQ(q.Drain(), 2u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  ASSERT_TRUE(DrainUntil(q, [&] { return ran.size() == 4; }));
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 4, 3}));
}

}  // namespace
