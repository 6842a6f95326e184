#pragma once
// FbAnalytics: the game's facade over the analytics service, one per process (a persistent singleton
// created in the boot scene). At creation it asks the service to check its dependencies; the answer
// arrives later on the main thread and is kept in `dependencyStatus`. "Available" makes it ready for the
// rest of the run; any other answer is reported once in the debug log and it stays not ready. Events
// logged before it is ready (or when it never becomes ready) are dropped, never queued.
// Relies on: platform::PlatformServices (its analytics stand-in and main-thread queue), DebugManager.
// Never: sends an event before the service said it is available, or calls back into a destroyed facade
// (the answer finds the facade through a Ref handle).
#include <deque>
#include <string>

#include "game/services/scene_singleton.h"
#include "platform/services/analytics_service.h"

namespace game {

class FbAnalytics final : public SceneSingletonPersistent<FbAnalytics> {
 public:
  // The spelling the rest of the game uses.
  [[nodiscard]] static FbAnalytics* Instance() noexcept { return SceneSingletonPersistent<FbAnalytics>::Instance(); }

  platform::DependencyStatus dependencyStatus = platform::DependencyStatus::UnavailableOther;
  std::deque<std::string> logEvents;  // created at start; nothing reads it
  bool IsLogEnabled = true;           // not read

  // The service said it can be used (set at most once, never cleared).
  [[nodiscard]] bool ready() const noexcept { return ready_; }
  // The dependency check is over, whatever it said (or there was no service to ask).
  [[nodiscard]] bool checkFinished() const noexcept { return checkFinished_; }

  // Logs `info` as an event name (no parameters) when ready; drops it otherwise.
  void LogEvent(const std::string& info);
  // A debug line only.
  void DebugLogEvent(const std::string& log);

  static void Describe(platform::TypeBuilder<FbAnalytics>& t);

 protected:
  void SingletonAwake() override;

 private:
  void OnDependencyAnswer(platform::DependencyStatus status);
  bool ready_ = false;
  bool checkFinished_ = false;
};

}  // namespace game
