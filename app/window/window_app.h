#pragma once
// The game in a window: owns the engine, the window, the renderers and the sound, and runs the frame
// loop of DESIGN.md with the real elapsed time:
//   Update()  window events become the engine's input (the mouse is also finger 100, so the look pad and
//             the interface's buttons work as with a touch), scripted input is fed, the engine runs one
//             frame;
//   Draw()    the scene graph's cameras, then the interface canvas and this frame's immediate-mode
//             drawings on top, then the buffer swap.
// Losing the window's focus or minimising it tells the game the app went to the background
// (Engine::SetApplicationPaused, once per change) and lets go of every key and finger; the window may be resized, and the interface is laid out again for
// the new size. With --screenshot FILE --at FRAME it runs fixed 1/60 s frames in a hidden window, draws
// frame FRAME into an offscreen target of --size, saves it as a PNG and stops.
// Relies on the engine (platform/), app/gfx, app/sound and app/scene_view. Never touches game components:
// it reads the scene graph and the interface and feeds input.
#include <memory>
#include <string>

#include "app/boot.h"
#include "app/bot/bot.h"
#include "app/command_line.h"
#include "app/scene_view/scene_renderer.h"
#include "app/scene_view/ui_renderer.h"
#include "app/sound/openal_player.h"
#include "app/sound/sound_backend.h"
#include "app/window/frame_stats.h"
#include "app/window/offscreen_target.h"
#include "app/window/window.h"
#include "platform/input/scripted_input.h"

namespace platform {
class Engine;
}

namespace app {

class PhysicsProbe;

class WindowApp final : private WindowListener {
 public:
  WindowApp();
  ~WindowApp() override;
  WindowApp(const WindowApp&) = delete;
  WindowApp& operator=(const WindowApp&) = delete;

  // Starts everything and loads the first scene (the level of --start, else --scene, else the first of
  // the scene list). False (after
  // printing why) when something cannot start; exitCode() then says how bad it was.
  bool Init(const Options& options);
  // Whether the loop should go on (the window is open and no stop condition was met).
  [[nodiscard]] bool Running() const;
  void Update();
  void Draw();
  // Stops the sound, closes the window, prints the run's summary line and returns the exit status
  // (0 fine, 1 the run went wrong, 2 bad arguments, content or a missing display).
  int Shutdown();
  [[nodiscard]] int exitCode() const noexcept { return exitCode_; }

 private:
  // WindowListener
  void OnKey(int glfwKey, bool down) override;
  void OnCursor(double x, double y) override;
  void OnMouseButton(int glfwButton, bool down) override;
  void OnScroll(double notches) override;
  void OnFocus(bool focused) override;
  void OnMinimised(bool minimised) override;
  void OnFramebufferSize(int widthPx, int heightPx) override;

  void UpdateApplicationPause();
  bool Fail(int code, const std::string& message);
  bool LoadFirstScene();
  void StartSound();
  // What the game asked of the device this frame: vertical sync, a lower drawing resolution.
  void ApplyDeviceSettings();
  // The pictures CaptureScreen asked for, of the frame just drawn (before the swap).
  void SaveRequestedScreenshots(int w, int h);
  void BlitLowRes();
  [[nodiscard]] int DrawWidth() const noexcept;
  [[nodiscard]] int DrawHeight() const noexcept;

  Options options_;
  std::unique_ptr<Boot> boot_;
  platform::Engine* engine_ = nullptr;  // the boot's
  Window window_;
  SceneRenderer scene_;
  UiRenderer ui_;
  OpenAlPlayer player_;
  std::unique_ptr<OpenAlOutput> output_;
  std::unique_ptr<SoundBackend> sound_;
  platform::ScriptedInput script_;
  std::unique_ptr<bot::Bot> bot_;  // --autoplay: the bot plays through the input, as in the headless runs
  OffscreenTarget offscreen_;
  OffscreenTarget lowRes_;          // the game asked for a lower resolution: drawn here, then scaled up
  int vsyncApplied_ = -1;
  uint64_t resolutionSerial_ = 0;
  FrameStats stats_;
  FrameSample sample_;
  PhysicsProbe* probe_ = nullptr;

  bool screenshotRun_ = false;
  bool stop_ = false;
  int exitCode_ = 0;
  long long frames_ = 0;
  double lastTime_ = 0.0, startTime_ = 0.0, frameStart_ = 0.0;
  bool haveLastTime_ = false;
  bool focused_ = true, minimised_ = false, appPaused_ = false;
};

}  // namespace app
