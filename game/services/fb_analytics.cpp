/*
 * Asks the analytics service once, at creation, whether it can be used, and passes events on only
 * after a positive answer. SingletonAwake starts the check, OnDependencyAnswer records its result,
 * and LogEvent consults the ready flag that result sets.
 */
#include "game/services/fb_analytics.h"

#include "game/services/debug_manager.h"
#include "platform/core/log.h"
#include "platform/scene/reflect.h"
#include "platform/services/platform_services.h"

namespace game {

void FbAnalytics::SingletonAwake() {
  logEvents.clear();
  if (!platform::PlatformServices::HasCurrent()) {
    platform::LogError("FbAnalytics: no platform services are running; analytics stays off for this run");
    // Marked finished though not ready, so code waiting on checkFinished() does not wait for an
    // answer that cannot come.
    checkFinished_ = true;
    return;
  }
  platform::Ref<FbAnalytics> self(this);
  platform::PlatformServices::Current().analytics().CheckAndFixDependenciesAsync([self](platform::DependencyStatus s) {
    if (FbAnalytics* a = self.Get()) a->OnDependencyAnswer(s);
  });
}

void FbAnalytics::OnDependencyAnswer(platform::DependencyStatus status) {
  dependencyStatus = status;
  checkFinished_ = true;
  if (status == platform::DependencyStatus::Available) {
    ready_ = true;
    DebugManager::CustomLog("FbAnalytics: the analytics service is ready", this);
  } else {
    platform::LogError("FbAnalytics: could not resolve all analytics dependencies: %s",
                       platform::DependencyStatusName(status));
  }
}

void FbAnalytics::LogEvent(const std::string& info) {
  // Logged before the readiness test, so dropped events still show up in the debug log.
  DebugManager::CustomLog(std::string("FbAnalytics: ready=") + (ready_ ? "true" : "false") + " event " + info, this);
  // The services are looked up again because they may have shut down since the answer came.
  if (!ready_ || !platform::PlatformServices::HasCurrent()) return;
  platform::PlatformServices::Current().analytics().LogEvent(info);
}

void FbAnalytics::DebugLogEvent(const std::string& log) { DebugManager::CustomLog(log, this); }

void FbAnalytics::Describe(platform::TypeBuilder<FbAnalytics>& t) { t.Field("IsLogEnabled", &FbAnalytics::IsLogEnabled); }

}  // namespace game
