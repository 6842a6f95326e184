#pragma once
// PlatformServices: the stand-ins for what a phone provides, owned together with the queue on which
// their background answers reach the main thread. One exists at a time, beside the engine; game code
// reaches it through PlatformServices::Current(). The frame loop calls Drain() once per frame before any
// game code runs, so every service callback is seen on the main thread at that one point.
// Relies on: the engine's clock (frame numbers and times of logged events), platform/prefs/data_dir.h to
// make the data folder. Never: runs a service callback outside Drain.
#include <memory>
#include <string>

#include "platform/services/analytics_service.h"
#include "platform/services/device_services.h"
#include "platform/services/main_thread_queue.h"

namespace platform {

class Clock;

class PlatformServices {
 public:
  static constexpr const char* kAnalyticsFileName = "analytics.jsonl";

  // dataDir: where the analytics log goes; empty keeps everything in memory.
  PlatformServices(const std::string& dataDir, const Clock& clock);
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  [[nodiscard]] static PlatformServices& Current() noexcept;
  [[nodiscard]] static bool HasCurrent() noexcept;

  [[nodiscard]] MainThreadQueue& mainThread() noexcept { return mainThread_; }
  [[nodiscard]] AnalyticsService& analytics() noexcept { return *analytics_; }
  [[nodiscard]] DeviceServices& device() noexcept { return device_; }

  // Main thread, once per frame: runs what the services handed over since the last call.
  void Drain() { mainThread_.Drain(); }

 private:
  MainThreadQueue mainThread_;                  // declared first: outlives the services that post to it
  std::unique_ptr<AnalyticsService> analytics_;
  DeviceServices device_;
};

}  // namespace platform
