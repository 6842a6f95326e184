#pragma once
// AnalyticsService: the stand-in for a phone's analytics SDK.
//   CheckAndFixDependenciesAsync  answers after a short delay on the frame clock, as the real SDK does:
//                                 the ServiceScheduler runs the check (on its worker thread natively, on
//                                 a main-thread timer on the web) and the answer is handed to the main
//                                 thread through the MainThreadQueue (the callback runs in its Drain).
//                                 The answer is configurable (tests ask for an unavailable service).
//   LogEvent                      appends one JSON line per event to the log file, flushed at once so a
//                                 killed process keeps what it logged:
//                                   {"frame":N,"time":S,"event":"NAME"}
//                                   {"frame":N,"time":S,"event":"NAME","param":"P","value":"V"}
//                                 frame = the engine's frame count, time = real seconds since start-up
//                                 (millisecond resolution). Every event is also kept in memory (events()),
//                                 which is all there is when the file path is empty.
// The service itself takes every event it is given; holding events back until the dependency check has
// answered is the game's facade's business.
// Relies on: the ServiceScheduler and MainThreadQueue it is given, the frame Clock, nlohmann-json for
// escaping. Never: blocks the main thread on the delay, or calls back on a worker thread; an answer still
// on its way when the service goes is dropped.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/main_thread_queue.h"
#include "platform/services/service_scheduler.h"

namespace platform {

class Clock;

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};
[[nodiscard]] const char* DependencyStatusName(DependencyStatus status) noexcept;

struct AnalyticsEvent {
  uint64_t frame = 0;
  double time = 0.0;  // real seconds since start-up
  std::string name;
  bool hasParameter = false;
  std::string parameter;
  std::string value;
};

class AnalyticsService {
 public:
  static constexpr size_t kMaxKeptEvents = 100000;  // the oldest half goes when memory is full

  struct Settings {
    float checkDelaySeconds = 0.05f;  // real seconds (frame clock) before the dependency check answers
    DependencyStatus checkAnswer = DependencyStatus::Available;
  };

  // filePath: where events are appended (normally <data dir>/analytics.jsonl); empty keeps them in
  // memory only.
  AnalyticsService(std::string filePath, MainThreadQueue& mainThread, ServiceScheduler& scheduler, const Clock& clock);
  ~AnalyticsService();
  AnalyticsService(const AnalyticsService&) = delete;
  AnalyticsService& operator=(const AnalyticsService&) = delete;

  void Configure(const Settings& settings);
  [[nodiscard]] const Settings& settings() const noexcept { return settings_; }

  // Main thread. `onAnswer` runs later on the main thread with the check's answer.
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onAnswer);
  // True once a dependency check has answered Available on the main thread.
  [[nodiscard]] bool initialized() const noexcept { return initialized_; }
  // Dependency checks asked for whose answer has not run yet.
  [[nodiscard]] int pendingChecks() const noexcept { return pendingChecks_; }

  // Main thread.
  void LogEvent(const std::string& name);
  void LogEvent(const std::string& name, const std::string& parameter, const std::string& value);

  [[nodiscard]] const std::vector<AnalyticsEvent>& events() const noexcept { return events_; }
  [[nodiscard]] const std::string& filePath() const noexcept { return path_; }
  // The JSON line of an event, without the newline.
  [[nodiscard]] static std::string ToJsonLine(const AnalyticsEvent& e);

 private:
  void Record(AnalyticsEvent e);
  void Answer(DependencyStatus status, const std::function<void(DependencyStatus)>& onAnswer);

  std::string path_;
  MainThreadQueue* mainThread_;
  ServiceScheduler* scheduler_;
  const Clock* clock_;
  Settings settings_;
  std::vector<AnalyticsEvent> events_;
  std::FILE* file_ = nullptr;
  bool fileFailed_ = false;
  bool initialized_ = false;
  int pendingChecks_ = 0;
  // Answers still on their way check this before they reach the game: false once the service is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
