// The window front end's frame loop.
#include "app/window/window_app.h"

#include <cstdio>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/gfx/gl.h"
#include "app/gfx/screenshot.h"
#include "app/window/input_mapping.h"
#include "app/window/physics_probe.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/scene/content_library.h"
#include "platform/services/platform_services.h"
#include "platform/ui/ui_system.h"

extern char** environ;

namespace app {

namespace {

// The desktop's own opener, started without a shell: the address is one argument, never a command line.
void OpenInBrowser(const std::string& url) {
  char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    platform::LogWarning("window: cannot start xdg-open for %s", url.c_str());
    return;
  }
  // Reaped in the background so it leaves no zombie.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

constexpr double kFixedFrameSeconds = 1.0 / 60.0;
constexpr int kSoundRate = 22050;  // samples per second of the synthesized clips
// Frames left out of the frame-time report: the first ones compile shaders and upload meshes.
constexpr long long kWarmUpFrames = 30;

}  // namespace

WindowApp::WindowApp() = default;
WindowApp::~WindowApp() = default;

bool WindowApp::Fail(int code, const std::string& message) {
  std::fprintf(stderr, "longshot: %s\n", message.c_str());
  exitCode_ = code;
  stop_ = true;
  return false;
}

int WindowApp::DrawWidth() const noexcept {
  if (lowRes_.Valid()) return lowRes_.width();
  return screenshotRun_ ? offscreen_.width() : window_.framebufferWidth();
}
int WindowApp::DrawHeight() const noexcept {
  if (lowRes_.Valid()) return lowRes_.height();
  return screenshotRun_ ? offscreen_.height() : window_.framebufferHeight();
}

bool WindowApp::Init(const Options& options) {
  options_ = options;
  screenshotRun_ = !options.screenshot.empty();
  // The window plays one level with the bot; the run of every level is the headless runner's.
  if (options.autoplay && options.all) return Fail(2, "--autoplay --all runs headless only (add --headless)");

  // A plain start boots from the splash scene, the scene list's first.
  boot_ = std::make_unique<Boot>(BootSettingsFrom(options));
  std::string error;
  if (!boot_->CreateEngine(error)) return Fail(2, error);
  engine_ = &boot_->engine();

  if (!options.script.empty()) {
    std::vector<std::string> errors;
    if (!script_.Load(options.script, &errors)) {
      for (const std::string& e : errors) std::fprintf(stderr, "longshot: %s\n", e.c_str());
      return Fail(2, "cannot use the script " + options.script);
    }
  }

  WindowSettings windowSettings;
  windowSettings.width = options.width;
  windowSettings.height = options.height;
  windowSettings.visible = !screenshotRun_;
  windowSettings.vsync = !screenshotRun_ && !options.stats;
  if (!window_.Open(windowSettings, &error)) return Fail(2, error);
  window_.SetListener(this);
  DrawLimits limits;
  GLint viewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &limits.maxRenderbufferSize);
  limits.maxViewportWidth = viewport[0];
  limits.maxViewportHeight = viewport[1];
  if (!CheckSizeAgainstContext(options, limits, error)) return Fail(2, error);
  if (screenshotRun_ && !offscreen_.Create(options.width, options.height))
    return Fail(2, "cannot make an offscreen picture of " + std::to_string(options.width) + "x" +
                       std::to_string(options.height));
  if (!scene_.Init(&error) || !ui_.Init(engine_->content().root(), &error)) return Fail(2, error);
  platform::LogInfo("window: %s", window_.RendererName().c_str());

  engine_->ui().SetScreenSize(DrawWidth(), DrawHeight());
  engine_->input().SetScreenSize(DrawWidth(), DrawHeight());
  engine_->input().SetMouseEmulatesTouch(true);
  platform::DeviceServices& device = engine_->services().device();
  device.SetScreenSize(DrawWidth(), DrawHeight());
  device.SetCanCapture(true);
  vsyncApplied_ = windowSettings.vsync ? 1 : 0;
  device.vSyncCount = vsyncApplied_;
  // Links open in the desktop's browser; a screenshot run only records them.
  if (!screenshotRun_) device.SetUrlOpener(OpenInBrowser);
  if (!screenshotRun_) StartSound();
  if (options.stats) probe_ = PhysicsProbe::Install(engine_->scenes());
  if (!LoadFirstScene()) return false;
  if (options.autoplay) {
    bot::BotSettings botSettings;
    botSettings.watchAds = options.ads != "nofill";  // on the result panels, as in the headless runs
    bot_ = std::make_unique<bot::Bot>(*engine_, botSettings);
  }
  startTime_ = Window::Now();
  return true;
}

void WindowApp::StartSound() {
  player_.Open();
  LoadSynthesizedClips(player_, kSoundRate);
  output_ = std::make_unique<OpenAlOutput>(player_);
  sound_ = std::make_unique<SoundBackend>(*output_);
  engine_->audio().SetBackend(sound_.get());
}

bool WindowApp::LoadFirstScene() {
  std::string error;
  if (!boot_->Run(error)) return Fail(2, error);
  return true;
}

bool WindowApp::Running() const { return !stop_ && !window_.ShouldClose(); }

void WindowApp::Update() {
  frameStart_ = Window::Now();
  sample_ = {};
  // While minimised there is nothing to draw: wait for events instead of spinning.
  window_.PollEvents(window_.minimised() && !screenshotRun_ ? 0.1 : 0.0);

  // A run of a given number of frames (--frames, or a screenshot at a frame) steps fixed 1/60 s frames, as
  // the headless runner does: frame N is the same moment of the game on any machine, and a script's
  // frame numbers mean the same in the window as headless. An open-ended run follows the wall clock.
  double elapsed = kFixedFrameSeconds;
  if (!screenshotRun_ && options_.frames < 0) {
    const double now = Window::Now();
    if (haveLastTime_) elapsed = now - lastTime_;
    lastTime_ = now;
    haveLastTime_ = true;
  }
  script_.Feed(engine_->input(), static_cast<uint64_t>(frames_));
  if (bot_) bot_->BeforeFrame();

  if (probe_) probe_->BeginFrame();
  const double before = Window::Now();
  engine_->Frame(static_cast<float>(elapsed));
  const double engineSeconds = Window::Now() - before;
  sample_.physics = probe_ ? probe_->PhysicsSeconds() : 0.0;
  sample_.logic = engineSeconds - sample_.physics;
  ++frames_;
  if (bot_) bot_->AfterFrame();
  // The game's pointer request (MouseLock: hidden while the view is dragged).
  if (!screenshotRun_) window_.SetCursorHidden(engine_->input().cursorHidden());

  if (!engine_->scenes().lastLoadError().empty()) {
    Fail(2, engine_->scenes().lastLoadError());
    return;
  }
  ApplyDeviceSettings();
  if (engine_->services().device().quitRequested()) stop_ = true;  // the game's own exit (the menu's QUIT)
  if (options_.frames >= 0 && frames_ >= options_.frames) stop_ = true;
  if (options_.seconds >= 0 && engine_->clock().unscaledTime() >= options_.seconds - 1e-9) stop_ = true;
}

void WindowApp::Draw() {
  if (exitCode_ != 0) return;
  const bool capture = screenshotRun_ && frames_ - 1 == options_.screenshotFrame;
  // A screenshot run draws only the frame it saves; a minimised window draws nothing.
  if ((screenshotRun_ && !capture) || (!screenshotRun_ && window_.minimised())) return;
  const int w = DrawWidth(), h = DrawHeight();
  if (w <= 0 || h <= 0) return;

  double t = Window::Now();
  scene_.Collect(engine_->scenes(), w, h);
  ui_.Collect(engine_->ui());
  ui_.CollectAdvertisements(engine_->services().ads(), w, h);
  if (sound_ && scene_.frame().hasListener) sound_->SetListener(scene_.frame().listenerPosition);
  sample_.collect = Window::Now() - t;

  t = Window::Now();
  if (lowRes_.Valid()) lowRes_.Bind();
  else if (screenshotRun_) offscreen_.Bind();
  scene_.Draw(w, h);
  ui_.Paint(w, h);
  // The picture drawn at the lower resolution fills the window (or the screenshot), as a phone's does.
  if (lowRes_.Valid()) BlitLowRes();
  SaveRequestedScreenshots(w, h);
  if (options_.stats || capture) glFinish();
  sample_.draw = Window::Now() - t;

  if (capture) {
    std::string error;
    if (!SaveScreenshotPng(options_.screenshot, offscreen_.width(), offscreen_.height(), &error)) Fail(1, error);
    else std::printf("window: saved frame %lld to %s\n", options_.screenshotFrame, options_.screenshot.c_str());
    stop_ = true;
    return;
  }
  t = Window::Now();
  window_.SwapBuffers();
  sample_.present = Window::Now() - t;
  sample_.total = Window::Now() - frameStart_;
  if (frames_ > kWarmUpFrames) stats_.Add(sample_);
}

int WindowApp::Shutdown() {
  if (screenshotRun_ && exitCode_ == 0 && frames_ - 1 < options_.screenshotFrame)
    Fail(1, "the run stopped at frame " + std::to_string(frames_) + ", before the screenshot frame " +
                std::to_string(options_.screenshotFrame));
  if (engine_) {
    engine_->audio().SetBackend(nullptr);
    if (exitCode_ == 0)
      std::printf("window: scene %s, %lld frames, %.2f s of game time, %.2f s wall\n",
                  engine_->scenes().activeScene().name().c_str(), frames_, engine_->clock().time(),
                  Window::Now() - startTime_);
    if (options_.stats && stats_.count() == 0)
      std::printf("window: no frame times to report (the first %lld frames are left out)\n", kWarmUpFrames);
    if (options_.stats && stats_.count() > 0)
      std::printf("window: %dx%d, %s; %s; last frame: %d cameras, %d items drawn (%d coarse, %d skipped), %d draw calls, %d triangles\n",
                  DrawWidth(), DrawHeight(), window_.RendererName().c_str(), stats_.Summary().c_str(),
                  scene_.stats().cameras, scene_.stats().items, scene_.stats().lowDetail, scene_.stats().culled, scene_.stats().drawCalls, scene_.stats().triangles);
  }
  bot_.reset();  // it holds handles into the scene
  sound_.reset();
  output_.reset();
  player_.Close();
  if (window_.IsOpen()) {
    scene_.Shutdown();
    ui_.Shutdown();
    offscreen_.Release();
  }
  window_.Close();
  engine_ = nullptr;
  boot_.reset();
  return exitCode_;
}

// --- Window events: the engine's input ---

void WindowApp::OnKey(int glfwKey, bool down) {
  if (screenshotRun_ || !engine_) return;
  const platform::Key key = KeyFromGlfw(glfwKey);
  if (key != platform::Key::None) engine_->input().FeedKey(key, down);
}

void WindowApp::OnCursor(double x, double y) {
  if (screenshotRun_ || !engine_) return;
  engine_->input().FeedPointerMove(WindowToScreen(x, y, window_.windowWidth(), window_.windowHeight(),
                                                  window_.framebufferWidth(), window_.framebufferHeight()));
}

void WindowApp::OnMouseButton(int glfwButton, bool down) {
  if (screenshotRun_ || !engine_) return;
  const int button = MouseButtonFromGlfw(glfwButton);
  if (button >= 0) engine_->input().FeedPointerButton(button, down);
}

void WindowApp::OnScroll(double notches) {
  if (screenshotRun_ || !engine_) return;
  engine_->input().FeedScroll(static_cast<float>(notches));
}

void WindowApp::OnFocus(bool focused) {
  if (screenshotRun_ || !engine_) return;
  focused_ = focused;
  UpdateApplicationPause();
}

void WindowApp::OnMinimised(bool minimised) {
  if (screenshotRun_ || !engine_) return;
  minimised_ = minimised;
  UpdateApplicationPause();
}

// The game is told once per change: in the background means unfocused or minimised.
void WindowApp::UpdateApplicationPause() {
  const bool paused = !focused_ || minimised_;
  if (paused == appPaused_) return;
  appPaused_ = paused;
  if (paused) engine_->input().ReleaseAll();
  engine_->SetApplicationPaused(paused);
}

void WindowApp::OnFramebufferSize(int widthPx, int heightPx) {
  if (screenshotRun_ || !engine_ || widthPx <= 0 || heightPx <= 0) return;
  if (lowRes_.Valid()) return;  // the game's lower resolution stays; it is scaled to the new size
  engine_->ui().SetScreenSize(widthPx, heightPx);
  engine_->services().device().SetScreenSize(widthPx, heightPx);
}

void WindowApp::ApplyDeviceSettings() {
  platform::DeviceServices& device = engine_->services().device();
  // A screenshot run or a measured run keeps its own swap (none, or free running).
  if (!screenshotRun_ && !options_.stats && device.vSyncCount != vsyncApplied_) {
    vsyncApplied_ = device.vSyncCount;
    window_.SetSwapInterval(vsyncApplied_);
  }
  if (device.resolutionSerial() == resolutionSerial_) return;
  resolutionSerial_ = device.resolutionSerial();
  const int fullW = screenshotRun_ ? offscreen_.width() : window_.framebufferWidth();
  const int fullH = screenshotRun_ ? offscreen_.height() : window_.framebufferHeight();
  const int w = device.requestedWidth(), h = device.requestedHeight();
  lowRes_.Release();
  if (h < fullH && w > 0 && h > 0 && !lowRes_.Create(w, h))
    platform::LogWarning("window: cannot draw at %d x %d; the full size stays", w, h);
  platform::LogInfo("window: drawing at %d x %d for a %d x %d screen", DrawWidth(), DrawHeight(), fullW, fullH);
  engine_->ui().SetScreenSize(DrawWidth(), DrawHeight());
  engine_->input().SetScreenSize(DrawWidth(), DrawHeight());
  device.SetScreenSize(DrawWidth(), DrawHeight());
}

void WindowApp::BlitLowRes() {
  const int fullW = screenshotRun_ ? offscreen_.width() : window_.framebufferWidth();
  const int fullH = screenshotRun_ ? offscreen_.height() : window_.framebufferHeight();
  // Read from the low-resolution picture, draw into the window or the screenshot's target.
  lowRes_.BindRead();
  if (screenshotRun_) offscreen_.BindDraw();
  else glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, lowRes_.width(), lowRes_.height(), 0, 0, fullW, fullH, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  if (screenshotRun_) offscreen_.Bind();
  else OffscreenTarget::Unbind();
}

void WindowApp::SaveRequestedScreenshots(int w, int h) {
  std::vector<platform::ScreenshotRequest> requests = engine_->services().device().TakeScreenshotRequests();
  for (const platform::ScreenshotRequest& r : requests) {
    // A larger picture is drawn again at that size (the interface laid out for it), up to 8192 pixels.
    int s = r.superSize;
    while (s > 1 && (w * s > 8192 || h * s > 8192)) --s;
    std::string error;
    if (s <= 1) {
      if (!SaveScreenshotPng(r.path, w, h, &error)) platform::LogError("window: %s", error.c_str());
      continue;
    }
    OffscreenTarget big;
    if (!big.Create(w * s, h * s)) {
      platform::LogError("window: cannot draw a %d x %d screenshot", w * s, h * s);
      continue;
    }
    big.Bind();
    engine_->ui().SetScreenSize(w * s, h * s);
    scene_.Collect(engine_->scenes(), w * s, h * s);
    ui_.Collect(engine_->ui());
    scene_.Draw(w * s, h * s);
    ui_.Paint(w * s, h * s);
    glFinish();
    if (!SaveScreenshotPng(r.path, w * s, h * s, &error)) platform::LogError("window: %s", error.c_str());
    engine_->ui().SetScreenSize(w, h);
    big.Release();
  }
  if (requests.empty()) return;
  // Back to the frame's own target for what follows.
  if (screenshotRun_) offscreen_.Bind();
  else OffscreenTarget::Unbind();
  scene_.Collect(engine_->scenes(), w, h);
  ui_.Collect(engine_->ui());
}

}  // namespace app
