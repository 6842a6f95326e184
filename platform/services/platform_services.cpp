/*
 * Builds the services around one shared scheduler and queue, and publishes the set through a
 * global pointer while it lives. Without a usable data folder the analytics path stays empty.
 */
#include "platform/services/platform_services.h"

#include <cassert>

#include "platform/core/log.h"
#include "platform/prefs/data_dir.h"

namespace platform {
namespace {
PlatformServices* g_current = nullptr;
}

PlatformServices::PlatformServices(const std::string& dataDir, const Clock& clock, ServiceScheduler::Mode mode)
    : scheduler_(clock, mode) {
  assert(!g_current && "one set of platform services at a time");
  g_current = this;
  std::string analyticsPath;
  if (!dataDir.empty()) {
    if (EnsureDirectory(dataDir)) analyticsPath = dataDir + "/" + kAnalyticsFileName;
    else LogError("analytics: cannot create the data folder %s; events are kept in memory only", dataDir.c_str());
  }
  analytics_ = std::make_unique<AnalyticsService>(analyticsPath, mainThread_, scheduler_, clock);
  ads_ = std::make_unique<AdServices>(scheduler_);
}

PlatformServices::~PlatformServices() {
  // Both services go while the scheduler and queue they were given still exist, and before
  // Current() stops answering.
  ads_.reset();
  analytics_.reset();
  if (g_current == this) g_current = nullptr;
}

PlatformServices& PlatformServices::Current() noexcept {
  assert(g_current && "no platform services are running");
  return *g_current;
}

bool PlatformServices::RunWithoutFrames(double maxSeconds, const std::function<bool()>& done) {
  Drain();
  // The limit is fixed once: from time 2.0 with 5 seconds allowed, work due at 7.5 is not run and
  // the result is false.
  const double until = scheduler_.now() + (maxSeconds > 0.0 ? maxSeconds : 0.0);
  while (!done()) {
    if (!scheduler_.RunNextEarly(until)) return false;
    mainThread_.Drain();
  }
  return true;
}

bool PlatformServices::HasCurrent() noexcept { return g_current != nullptr; }

}  // namespace platform
