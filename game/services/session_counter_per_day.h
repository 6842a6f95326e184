#pragma once
// SessionCounterPerDayV: numbers the game's launches for analytics, once per process. The first launch,
// and the first launch a whole day or more after the reference time "LastLaunchedDate", counts 1; every
// other launch counts "seccionNum" + 1. The count is stored in "seccionNum" and sent as "ZideSession" +
// count straight to the analytics service (whether or not the facade is ready yet).
// The reference time moves to every launch (`TimeWise`) or only to the first launch of a calendar day
// (`DateWise`). A stored reference that cannot be read as a date and time counts as none.
// Relies on: SceneSingletonPersistent (a later copy destroys itself), LocalClock, the preferences store
// (direct keys), PlatformServices' analytics. Never: counts twice in one process.
#include <cstdint>
#include <string>

#include "game/services/local_clock.h"
#include "game/services/scene_singleton.h"

namespace game {

class SessionCounterPerDayV final : public SceneSingletonPersistent<SessionCounterPerDayV> {
 public:
  enum class TimeOrDateWise { DateWise = 0, TimeWise = 1 };

  [[nodiscard]] static SessionCounterPerDayV* Instance() noexcept {
    return SceneSingletonPersistent<SessionCounterPerDayV>::Instance();
  }

  LocalDateTime _PreviousTime;
  int64_t timeSpan = 0;  // seconds from _PreviousTime to this launch
  std::string SeccionNumber = "seccionNum";
  TimeOrDateWise _TimeOrDateWise = TimeOrDateWise::DateWise;

  // Counts this launch and logs it; the count it stored.
  int GetSeccionNumAndSendAnalyticsCall();
  [[nodiscard]] int count() const noexcept { return count_; }

  static void Describe(platform::TypeBuilder<SessionCounterPerDayV>& t);

 protected:
  void SingletonAwake() override { GetSeccionNumAndSendAnalyticsCall(); }

 private:
  int count_ = 0;
};

}  // namespace game
