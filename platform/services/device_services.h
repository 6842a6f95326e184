#pragma once
// DeviceServices: what the game asks of the device itself, one set beside each engine (owned by
// PlatformServices).
//   memory       systemMemorySize(): the device's memory in megabytes. On Linux the kernel's total
//                (MemTotal of /proc/meminfo); in the browser its device-memory hint (whole gigabytes,
//                often rounded down, 4 GB when the browser gives none); an override (`--device-memory MB`)
//                answers instead when set.
//   screen       the size the game is drawn at (the front end reports its framebuffer), and requests to
//                switch to another resolution: SetResolution records the request, the front end applies
//                it (a headless run has no screen, so the request simply becomes the size).
//   quality      vertical sync count and the global texture mipmap limit; the front end reads them.
//   screenshots  CaptureScreenshot(path, superSize) queues a picture of the next drawn frame at superSize
//                times the screen's size; false when no front end that draws is attached (headless).
//   quitting     RequestQuit() is the game asking to end; the front end stops its frames.
//   links        OpenURL records the address in the debug log and in openedUrls(); a front end that can
//                reach a browser installs an opener, which is only given http and https addresses.
// Main thread only. Relies on: /proc/meminfo (Linux), emscripten's JavaScript bridge (web). Never: runs a
// shell, or opens an address itself.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct ScreenshotRequest {
  std::string path;
  int superSize = 1;
};

class DeviceServices {
 public:
  // --- Memory ---
  [[nodiscard]] int systemMemorySize() const;
  // 0 or less clears the override.
  void SetSystemMemoryOverride(int megabytes) noexcept { memoryOverrideMb_ = megabytes > 0 ? megabytes : 0; }
  // What the platform itself reports (0 when it cannot tell).
  [[nodiscard]] static int PlatformMemoryMb();

  // --- Screen ---
  [[nodiscard]] int screenWidth() const noexcept { return width_; }
  [[nodiscard]] int screenHeight() const noexcept { return height_; }
  [[nodiscard]] bool fullScreen() const noexcept { return fullScreen_; }
  // The front end reports the size it draws at.
  void SetScreenSize(int width, int height) noexcept;
  // The game asks for another resolution. Sizes below 1 are refused (false).
  bool SetResolution(int width, int height, bool fullScreen);
  // Counts resolution requests, so a front end notices a new one; the last request's size.
  [[nodiscard]] uint64_t resolutionSerial() const noexcept { return resolutionSerial_; }
  [[nodiscard]] int requestedWidth() const noexcept { return requestedWidth_; }
  [[nodiscard]] int requestedHeight() const noexcept { return requestedHeight_; }

  // --- Quality ---
  int vSyncCount = 1;                 // 0: off
  int globalTextureMipmapLimit = 0;   // mipmap levels dropped from every texture

  // --- Screenshots ---
  void SetCanCapture(bool can) noexcept { canCapture_ = can; }
  bool CaptureScreenshot(const std::string& path, int superSize);
  // The front end takes the waiting requests once it has drawn a frame.
  [[nodiscard]] std::vector<ScreenshotRequest> TakeScreenshotRequests();

  // --- Links ---
  void OpenURL(const std::string& url);
  [[nodiscard]] const std::vector<std::string>& openedUrls() const noexcept { return openedUrls_; }
  void SetUrlOpener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }

  // --- Quitting ---
  // The game asks to end (the menu's exit panel); the front end that runs the frames stops at the end of
  // the frame and exits normally. Headless runs and tests only see the flag.
  void RequestQuit() noexcept { quitRequested_ = true; }
  [[nodiscard]] bool quitRequested() const noexcept { return quitRequested_; }

 private:
  int memoryOverrideMb_ = 0;
  mutable int platformMemoryMb_ = -1;  // read once
  int width_ = 1280, height_ = 720;
  bool fullScreen_ = true;
  uint64_t resolutionSerial_ = 0;
  int requestedWidth_ = 0, requestedHeight_ = 0;
  bool canCapture_ = false;
  std::vector<ScreenshotRequest> screenshots_;
  std::vector<std::string> openedUrls_;
  bool quitRequested_ = false;
  std::function<void(const std::string&)> opener_;
};

}  // namespace platform
