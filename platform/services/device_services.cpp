/*
 * Answers what the game asks of the device and keeps its requests until a front end acts on them.
 * Resolution changes are stored under a rising serial, and screenshots wait in a list until taken.
 * Links are recorded first and reach the opener only with a web prefix.
 */
#include "platform/services/device_services.h"

#include <cstdio>
#include <cstring>

#include "platform/core/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

#ifdef __EMSCRIPTEN__
// navigator.deviceMemory is in gigabytes (0.25 .. 8, rounded); 0 when the browser does not say.
EM_JS(double, longshot_device_memory_gb, (), {
  return (typeof navigator !== 'undefined' && navigator.deviceMemory) ? navigator.deviceMemory : 0;
});
#endif

int DeviceServices::PlatformMemoryMb() {
#ifdef __EMSCRIPTEN__
  const double gb = longshot_device_memory_gb();
  // A hint of 0.25 becomes 256 MB; without a hint 4096 is assumed, so a missing hint never reads
  // as 0.
  return gb > 0 ? static_cast<int>(gb * 1024.0) : 4096;
#else
  std::FILE* f = std::fopen("/proc/meminfo", "r");
  if (!f) return 0;
  char line[256];
  long long kb = 0;
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, "MemTotal:", 9) == 0) {
      if (std::sscanf(line + 9, "%lld", &kb) != 1) kb = 0;
      break;
    }
  }
  std::fclose(f);
  // The kernel counts in units of 1024 bytes, so 2097152 gives 2048 MB.
  return kb > 0 ? static_cast<int>(kb / 1024) : 0;
#endif
}

int DeviceServices::systemMemorySize() const {
  if (memoryOverrideMb_ > 0) return memoryOverrideMb_;
  // -1 means not asked yet. A failed read is kept as 0, so the warning appears once and the
  // platform is not asked again.
  if (platformMemoryMb_ < 0) {
    platformMemoryMb_ = PlatformMemoryMb();
    if (platformMemoryMb_ == 0) LogWarning("device: the system memory size is unknown; it reads as 0 MB");
  }
  return platformMemoryMb_;
}

void DeviceServices::SetScreenSize(int width, int height) noexcept {
  if (width > 0) width_ = width;
  if (height > 0) height_ = height;
}

bool DeviceServices::SetResolution(int width, int height, bool fullScreen) {
  if (width < 1 || height < 1) {
    LogWarning("device: a resolution of %d x %d is refused", width, height);
    return false;
  }
  requestedWidth_ = width;
  requestedHeight_ = height;
  fullScreen_ = fullScreen;
  // Rises even when the same size is asked for again, so comparing serials still reveals the
  // repeated request.
  ++resolutionSerial_;
  // Until a front end draws at the new size, this is the size the game is told about.
  width_ = width;
  height_ = height;
  return true;
}

bool DeviceServices::CaptureScreenshot(const std::string& path, int superSize) {
  if (!canCapture_) {
    LogInfo("device: no screen is drawn in this run; no screenshot for %s", path.c_str());
    return false;
  }
  screenshots_.push_back({path, superSize < 1 ? 1 : superSize});
  return true;
}

std::vector<ScreenshotRequest> DeviceServices::TakeScreenshotRequests() {
  std::vector<ScreenshotRequest> out;
  // The swap empties the member list, so each request is handed out once.
  out.swap(screenshots_);
  return out;
}

void DeviceServices::OpenURL(const std::string& url) {
  openedUrls_.push_back(url);
  LogInfo("device: open link %s", url.c_str());
  const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  if (!opener_) return;
  if (!web) {
    LogWarning("device: only http and https links are opened, not \"%s\"", url.c_str());
    return;
  }
  opener_(url);
}

}  // namespace platform
