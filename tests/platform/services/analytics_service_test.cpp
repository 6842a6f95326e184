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

using Mode = platform::ServiceScheduler::Mode;

// A clock, a scheduler and a queue, stepped as the frame loop steps them: the clock moves, then the
// services' due work runs and the queue drains.
struct Frames {
  explicit Frames(Mode mode = platform::ServiceScheduler::kDefaultMode) : scheduler(clock, mode) {}
  void Step(int n = 1, float seconds = 0.25f) {
    for (int i = 0; i < n; ++i) {
      clock.BeginFrame(seconds);
      scheduler.Pump();
      queue.Drain();
    }
  }
  platform::Clock clock;
  MainThreadQueue queue;
  platform::ServiceScheduler scheduler;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(AnalyticsService, TheDependencyAnswerComesAfterItsDelayOnTheFrameClockAndOnlyOnTheMainThread) {
  Frames f;
  AnalyticsService service("", f.queue, f.scheduler, f.clock);
  service.Configure({0.5f, DependencyStatus::Available});
  const std::thread::id mainThread = std::this_thread::get_id();
  int answers = 0;
  std::thread::id answeredOn;
  service.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
    ++answers;
    answeredOn = std::this_thread::get_id();
    EXPECT_EQ(s, DependencyStatus::Available);
  });
  EXPECT_EQ(service.pendingChecks(), 1);
  // However long the wall clock runs, nothing comes before the frames have covered the delay.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  f.Step(1);
  EXPECT_EQ(answers, 0);
  EXPECT_FALSE(service.initialized());
  f.Step(1);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(answeredOn, mainThread);
  EXPECT_TRUE(service.initialized());
  EXPECT_EQ(service.pendingChecks(), 0);
}

TEST(AnalyticsService, AnUnavailableAnswerLeavesItUninitialised) {
  Frames f;
  AnalyticsService service("", f.queue, f.scheduler, f.clock);
  service.Configure({0.0f, DependencyStatus::UnavailableMissing});
  DependencyStatus got = DependencyStatus::Available;
  bool answered = false;
  service.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
    got = s;
    answered = true;
  });
  f.Step(1);
  ASSERT_TRUE(answered);
  EXPECT_EQ(got, DependencyStatus::UnavailableMissing);
  EXPECT_FALSE(service.initialized());
}

TEST(AnalyticsService, GoingAwayWithACheckPendingNeverCallsBack) {
  Frames f;
  bool answered = false;
  {
    AnalyticsService service("", f.queue, f.scheduler, f.clock);
    service.Configure({0.25f, DependencyStatus::Available});
    service.CheckAndFixDependenciesAsync([&](DependencyStatus) { answered = true; });
  }
  f.Step(4);
  EXPECT_FALSE(answered);
  EXPECT_EQ(f.queue.pending(), 0u);
}

TEST(AnalyticsService, EventsAreAppendedAsJsonLinesWithFrameAndTime) {
  testing_support::TempDir dir;
  testing_support::TestHost host;
  const std::string path = dir.path() + "/analytics.jsonl";
  dir.WriteFile("analytics.jsonl", "{\"frame\":0,\"time\":0,\"event\":\"EarlierRun\"}\n");
  MainThreadQueue queue;
  platform::ServiceScheduler scheduler(host.clock());
  {
    AnalyticsService service(path, queue, scheduler, host.clock());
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
  platform::ServiceScheduler scheduler(host.clock());
  {
    AnalyticsService service(path, queue, scheduler, host.clock());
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

TEST(MainThreadQueue, RunsTasksInPostingOrderAndThosePostedWhileDrainingAtTheNextDrain) {
  MainThreadQueue q;
  std::vector<int> ran;
  q.Post([&] { ran.push_back(1); });
  q.Post([&] {
    ran.push_back(2);
    q.Post([&] { ran.push_back(3); });
  });
  EXPECT_EQ(q.Drain(), 2u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(q.Drain(), 1u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

// Both ways of answering (the worker thread and the main-thread timer) give the same frames and order.
class ServiceSchedulerModes : public testing::TestWithParam<Mode> {};

TEST_P(ServiceSchedulerModes, WorkRunsOnTheFrameItsDelayEndsInOrderOfDueTime) {
  Frames f(GetParam());
  std::vector<std::pair<int, uint64_t>> seen;  // (what, frame), written on the main thread only
  auto answer = [&](int what) {
    return [&f, &seen, what] { f.queue.Post([&f, &seen, what] { seen.emplace_back(what, f.clock.frameCount()); }); };
  };
  f.scheduler.After(0.75, answer(3));
  f.scheduler.After(0.25, answer(1));
  f.scheduler.After(0.75, answer(4));  // due with 3: asked later, answered later
  f.scheduler.After(0.0, answer(0));
  f.scheduler.After(0.5, [&f, answer] {
    // Work may ask for more work: its delay counts from the frame it runs in.
    f.scheduler.After(0.5, answer(5));
    answer(2)();
  });
  f.Step(6);
  const std::vector<std::pair<int, uint64_t>> want{{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 4}};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(f.scheduler.pending(), 0u);
}

TEST_P(ServiceSchedulerModes, AnswersComeFromTheWorkerThreadOnlyWhenThereIsOne) {
  Frames f(GetParam());
  std::thread::id ranOn;
  f.scheduler.After(0.0, [&] { ranOn = std::this_thread::get_id(); });
  f.Step(1);  // Pump returns only once the work has finished, so reading ranOn here is safe
  EXPECT_EQ(ranOn == std::this_thread::get_id(), GetParam() == Mode::MainThreadTimer);
}

TEST_P(ServiceSchedulerModes, GoingAwayDropsWorkNotYetDue) {
  bool ran = false;
  {
    Frames f(GetParam());
    f.scheduler.After(10.0, [&] { ran = true; });
    f.Step(1);
  }
  EXPECT_FALSE(ran);
}

INSTANTIATE_TEST_SUITE_P(BothWays, ServiceSchedulerModes, testing::Values(Mode::WorkerThread, Mode::MainThreadTimer),
                         [](const testing::TestParamInfo<Mode>& i) {
                           return i.param == Mode::WorkerThread ? std::string("WorkerThread") : std::string("MainThreadTimer");
                         });

TEST(PlatformServices, RunWithoutFramesMovesTheServicesTimeOnToTheAnswerAndKeepsLaterDelaysWhole) {
  platform::Clock clock;
  platform::PlatformServices services("", clock);
  services.analytics().Configure({2.0f, DependencyStatus::Available});
  bool answered = false;
  services.analytics().CheckAndFixDependenciesAsync([&](DependencyStatus) { answered = true; });
  // Waiting for less than the delay gives up; waiting long enough gets the answer without a frame.
  EXPECT_FALSE(services.RunWithoutFrames(1.0, [&] { return answered; }));
  EXPECT_FALSE(answered);
  EXPECT_TRUE(services.RunWithoutFrames(5.0, [&] { return answered; }));
  EXPECT_EQ(clock.frameCount(), 0u);
  EXPECT_DOUBLE_EQ(services.scheduler().now(), 2.0);
  // A delay asked for afterwards still takes its whole length in frames.
  bool later = false;
  services.scheduler().After(0.5, [&] { later = true; });
  clock.BeginFrame(0.25f);
  services.Drain();
  EXPECT_FALSE(later);
  clock.BeginFrame(0.25f);
  services.Drain();
  EXPECT_TRUE(later);
}

}  // namespace
