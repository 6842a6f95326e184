#pragma once
// PlatformServices: the stand-ins for what a phone provides, owned together with the scheduler on which
// they answer later (ServiceScheduler: delays on the frame clock, answered from one worker thread or a
// main-thread timer) and the queue on which those answers reach the main thread. One exists at a time,
// beside the engine; game code reaches it through PlatformServices::Current(). The frame loop calls
// Drain() once per frame, after the clock has moved and before any game code runs, so every service
// callback is seen on the main thread at that one point, on the same frame on every machine.
// Relies on: the engine's clock (frame numbers and times of logged events), platform/prefs/data_dir.h to
// make the data folder. Never: runs a service callback outside Drain.
#include <functional>
#include <memory>
#include <string>

#include "platform/services/ad_network.h"
#include "platform/services/analytics_service.h"
#include "platform/services/device_services.h"
#include "platform/services/main_thread_queue.h"
#include "platform/services/service_scheduler.h"

namespace platform {

class Clock;

class PlatformServices {
 public:
  static constexpr const char* kAnalyticsFileName = "analytics.jsonl";

  // dataDir: where the analytics log goes; empty keeps everything in memory.
  PlatformServices(const std::string& dataDir, const Clock& clock,
                   ServiceScheduler::Mode mode = ServiceScheduler::kDefaultMode);
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  [[nodiscard]] static PlatformServices& Current() noexcept;
  [[nodiscard]] static bool HasCurrent() noexcept;

  [[nodiscard]] MainThreadQueue& mainThread() noexcept { return mainThread_; }
  [[nodiscard]] ServiceScheduler& scheduler() noexcept { return scheduler_; }
  [[nodiscard]] AnalyticsService& analytics() noexcept { return *analytics_; }
  [[nodiscard]] DeviceServices& device() noexcept { return device_; }
  // The two simulated advertising networks and what of them is on the screen.
  [[nodiscard]] AdServices& ads() noexcept { return *ads_; }

  // Main thread, once per frame: runs what the services handed over since the last call.
  void Drain() {
    scheduler_.Pump();
    mainThread_.Drain();
    ads_->Update(scheduler_.now());
  }
  // Main thread, before the first frame (a loading wait): lets the services' time run on without frames,
  // from one answer to the next, until `done()` holds or `maxSeconds` of the services' time have passed.
  // True when `done()` held.
  bool RunWithoutFrames(double maxSeconds, const std::function<bool()>& done);

 private:
  MainThreadQueue mainThread_;                  // declared first: outlives the services that post to it
  ServiceScheduler scheduler_;                  // then the scheduler, whose worker is joined before the queue goes
  std::unique_ptr<AnalyticsService> analytics_;
  DeviceServices device_;
  std::unique_ptr<AdServices> ads_;
};

}  // namespace platform
