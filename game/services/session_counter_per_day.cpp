/*
 * Works out this launch's number from the stored reference time and the stored count, then saves
 * the number and reports it. The reference is read before it may be overwritten, so the elapsed
 * time is measured from the old value.
 */
#include "game/services/session_counter_per_day.h"

#include "game/core/pref_keys.h"
#include "game/services/debug_manager.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/reflect.h"
#include "platform/services/platform_services.h"

namespace platform {
template <>
struct EnumNames<game::SessionCounterPerDayV::TimeOrDateWise> {
  // The order follows the enum values: DateWise is 0, TimeWise is 1.
  static inline const std::vector<std::string> names = {"DateWise", "TimeWise"};
};
}  // namespace platform

namespace game {

void SessionCounterPerDayV::Describe(platform::TypeBuilder<SessionCounterPerDayV>& t) {
  t.Field("SeccionNumber", &SessionCounterPerDayV::SeccionNumber)
      .Field("_TimeOrDateWise", &SessionCounterPerDayV::_TimeOrDateWise);
}

int SessionCounterPerDayV::GetSeccionNumAndSendAnalyticsCall() {
  platform::PrefsStore& store = platform::Engine::Current().prefs();
  const LocalDateTime now = LocalClock::Now();
  LocalDateTime previous;
  const bool known = store.HasKey(pref_keys::kLastLaunchedDate) &&
                     LocalDateTime::Parse(store.GetString(pref_keys::kLastLaunchedDate), previous);
  int count = 1;
  if (known) {
    _PreviousTime = previous;
    // In DateWise, with the reference at Monday 10:00, a launch at 15:00 leaves it there, and one
    // on Tuesday at 09:00 moves it.
    if (_TimeOrDateWise == TimeOrDateWise::TimeWise || !previous.SameDate(now))
      store.SetString(pref_keys::kLastLaunchedDate, now.ToText());
    timeSpan = now.Seconds() - previous.Seconds();
    // Tuesday 09:00 is 82800 seconds after Monday 10:00, so the count goes on; 10:00 gives 86400
    // and restarts at 1. A clock set back gives a negative span, which also counts on.
    count = timeSpan >= 86400 ? 1 : store.GetInt(SeccionNumber, 1) + 1;
  } else {
    if (store.HasKey(pref_keys::kLastLaunchedDate))
      DebugManager::CustomLog("SessionCounterPerDayV: the last launch time \"" +
                                  store.GetString(pref_keys::kLastLaunchedDate) + "\" is unreadable; counting afresh",
                              this);
    _PreviousTime = now;
    timeSpan = 0;
    store.SetString(pref_keys::kLastLaunchedDate, now.ToText());
  }
  count_ = count;
  store.SetInt(SeccionNumber, count);
  // The count is already stored, so without platform services only the event is lost.
  if (platform::PlatformServices::HasCurrent())
    platform::PlatformServices::Current().analytics().LogEvent("ZideSession" + std::to_string(count));
  return count;
}

}  // namespace game
