#include "platform/services/platform_services.h"

#include <cassert>

#include "platform/core/log.h"
#include "platform/prefs/data_dir.h"

namespace platform {
namespace {
PlatformServices* g_current = nullptr;
}

PlatformServices::PlatformServices(const std::string& dataDir, const Clock& clock) {
  assert(!g_current && "one set of platform services at a time");
  g_current = this;
  std::string analyticsPath;
  if (!dataDir.empty()) {
    if (EnsureDirectory(dataDir)) analyticsPath = dataDir + "/" + kAnalyticsFileName;
    else LogError("analytics: cannot create the data folder %s; events are kept in memory only", dataDir.c_str());
  }
  analytics_ = std::make_unique<AnalyticsService>(analyticsPath, mainThread_, clock);
}

PlatformServices::~PlatformServices() {
  analytics_.reset();  // joins its workers while the queue still exists
  if (g_current == this) g_current = nullptr;
}

PlatformServices& PlatformServices::Current() noexcept {
  assert(g_current && "no platform services are running");
  return *g_current;
}

bool PlatformServices::HasCurrent() noexcept { return g_current != nullptr; }

}  // namespace platform
