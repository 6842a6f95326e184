// The browser page's frame loop.
#include "app/web/web_app.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/boot.h"
#include "app/bot/bot_eyes.h"
#include "app/gfx/gl.h"
#include "app/web/web_storage.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/content_library.h"
#include "platform/services/analytics_service.h"
#include "platform/services/platform_services.h"
#include "platform/ui/ui_system.h"

namespace app::web {

namespace {

constexpr const char* kCanvas = "#canvas";

// Links open in a new tab, cut off from this page (the device hands over only http and https addresses).
void OpenInNewTab(const std::string& url) {
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, url.c_str());
}
constexpr int kSoundRate = 22050;           // samples per second of the synthesized clips
constexpr double kLongestFrame = 0.25;      // real seconds: a longer gap (a stalled tab) counts as this
// Fixed frames per animation frame when the page falls behind (a loaded machine, a slow phone): the
// bot's run keeps the pace of real time down to three animation frames a second.
constexpr int kMostAutoplaySteps = 20;

WebApp& App(void* user) { return *static_cast<WebApp*>(user); }

EM_BOOL TouchCallback(int type, const EmscriptenTouchEvent* e, void* user) {
  App(user).OnTouch(type, e);
  return EM_TRUE;  // no scrolling, no zooming, no mouse events made up from the touch
}
EM_BOOL MouseCallback(int type, const EmscriptenMouseEvent* e, void* user) {
  App(user).OnMouse(type, e);
  return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}
EM_BOOL WheelCallback(int, const EmscriptenWheelEvent* e, void* user) {
  App(user).OnWheel(e->deltaY, static_cast<int>(e->deltaMode));
  return EM_TRUE;
}
EM_BOOL KeyCallback(int type, const EmscriptenKeyboardEvent* e, void* user) {
  if (e->repeat) return EM_TRUE;
  App(user).OnKey(e->code, type == EMSCRIPTEN_EVENT_KEYDOWN);
  // Leave the browser's own keys (reload, developer tools, zoom) alone.
  return e->ctrlKey || e->metaKey || std::string_view(e->code).substr(0, 1) == "F" ? EM_FALSE : EM_TRUE;
}
EM_BOOL VisibilityCallback(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
  App(user).OnVisibility(e->hidden != 0);
  return EM_FALSE;
}
EM_BOOL FocusCallback(int type, const EmscriptenFocusEvent*, void* user) {
  App(user).OnFocus(type == EMSCRIPTEN_EVENT_FOCUS);
  return EM_FALSE;
}

}  // namespace

WebApp::WebApp() = default;

WebApp::~WebApp() {
  if (platform::Engine* e = engine()) e->audio().SetBackend(nullptr);
  session_.reset();
  splash_.reset();
  if (boot_) boot_->ShutDown();
  boot_.reset();
  sound_.reset();
  output_.reset();
  player_.Close();
  if (glReady_) scene_.Shutdown();
  if (uiReady_) ui_.Shutdown();
}

platform::Engine* WebApp::engine() noexcept {
  if (session_) return &session_->engine();
  if (splash_) return &splash_->engine();
  return boot_ && boot_->hasEngine() ? &boot_->engine() : nullptr;
}

bool WebApp::Fail(const std::string& message) {
  std::fprintf(stderr, "longshot: %s\n", message.c_str());
  if (failure_.empty()) failure_ = message;
  stop_ = true;
  return false;
}

bool WebApp::Init(const Options& options) {
  options_ = options;

  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_TRUE;
  attrs.stencil = EM_FALSE;
  attrs.antialias = EM_TRUE;
  attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attrs);
  if (context <= 0) return Fail("this browser gives the page no WebGL 2 (the game needs it to draw)");
  emscripten_webgl_make_context_current(context);
  FollowCanvasSize();

  std::string error;
  if (!scene_.Init(&error)) return Fail(error);
  glReady_ = true;
  platform::LogInfo("web: %s, %s", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  // The clips are kept until the first gesture opens the sound device (StartSound).
  LoadSynthesizedClips(player_, kSoundRate);

  // Input: touches and mouse on the canvas, releases and keys anywhere on the page.
  void* self = this;
  emscripten_set_touchstart_callback(kCanvas, self, EM_FALSE, TouchCallback);
  emscripten_set_touchmove_callback(kCanvas, self, EM_FALSE, TouchCallback);
  emscripten_set_touchend_callback(kCanvas, self, EM_FALSE, TouchCallback);
  emscripten_set_touchcancel_callback(kCanvas, self, EM_FALSE, TouchCallback);
  emscripten_set_mousedown_callback(kCanvas, self, EM_FALSE, MouseCallback);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, self, EM_FALSE, MouseCallback);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, self, EM_FALSE, MouseCallback);
  emscripten_set_wheel_callback(kCanvas, self, EM_FALSE, WheelCallback);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE, KeyCallback);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE, KeyCallback);
  emscripten_set_visibilitychange_callback(self, EM_FALSE, VisibilityCallback);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE, FocusCallback);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE, FocusCallback);

  if (options_.autoplay) {
    autoplayStart_ = emscripten_get_now() / 1000.0;
    autoplay_.dataDir = options_.dataDir;
    autoplay_.contentDir = options_.contentDir;
    autoplay_.seed = options_.seed;
    autoplay_.ads = options_.ads;
    autoplay_.timeLimitSeconds = options_.timeLimit;
    if (!options_.all && options_.start.empty()) {
      // From the splash scene, as a player's run: the game hands the bot its levels.
      splash_ = std::make_unique<bot::SplashRun>(options_, autoplay_, options_.levels > 0 ? options_.levels : 1);
      if (!splash_->Start(error)) return Fail(error);
      platform::Engine& e = splash_->engine();
      e.input().SetScreenSize(width_, height_);
      e.ui().SetScreenSize(width_, height_);
    } else if (options_.all) {
      if (!bot::ListLevels(autoplay_, levels_, error)) return Fail(error);
    } else {
      bot::LevelId id;
      if (!bot::ParseLevelId(options_.start, id))
        return Fail("?start expects MAP,MODE,LEVEL (three whole numbers), not \"" + options_.start + "\"");
      levels_.push_back(id);
    }
    if (!splash_ && !StartNextAutoplayLevel()) return false;
  } else if (!StartEngine()) {
    return false;
  }
  if (!ui_.Init(engine()->content().root(), &error)) return Fail(error);
  uiReady_ = true;
  return true;
}

bool WebApp::StartEngine() {
  // A plain start boots from the splash scene, the scene list's first, as on the desktop.
  boot_ = std::make_unique<Boot>(BootSettingsFrom(options_));
  std::string error;
  if (!boot_->CreateEngine(error)) return Fail(error);
  platform::Engine& e = boot_->engine();
  e.input().SetMouseEmulatesTouch(true);
  e.input().SetScreenSize(width_, height_);
  e.ui().SetScreenSize(width_, height_);
  if (sound_) e.audio().SetBackend(sound_.get());
  if (!options_.autoplay) e.services().device().SetUrlOpener(OpenInNewTab);  // the bot's runs only record links
  // The first scene loads now or, for a level whose services must answer first, in a later Update.
  if (!boot_->BeginFirstScene(error)) return Fail(error);
  return true;
}

bool WebApp::StartNextAutoplayLevel() {
  if (platform::Engine* e = engine()) e->audio().SetBackend(nullptr);
  session_.reset();
  analyticsPrinted_ = 0;
  prefsWrites_ = 0;
  session_ = std::make_unique<bot::LevelSession>(autoplay_, levels_[nextLevel_++]);
  std::string error;
  if (!session_->Start(error)) {
    session_.reset();
    return Fail(error);
  }
  platform::Engine& e = session_->engine();
  e.input().SetScreenSize(width_, height_);
  e.ui().SetScreenSize(width_, height_);
  if (sound_) e.audio().SetBackend(sound_.get());
  return true;
}

void WebApp::FinishAutoplayLevel() {
  const bot::LevelReport report = session_->Report();
  const std::string line = bot::FormatLevelLine(report);
  std::printf("%s\n", line.c_str());
  results_.push_back(line);
  autoplayFrames_ += report.frames;
  switch (report.outcome) {
    case bot::LevelReport::Outcome::Won: ++won_; break;
    case bot::LevelReport::Outcome::Lost: ++lost_; break;
    case bot::LevelReport::Outcome::Stuck: ++stuck_; break;
  }
}

void WebApp::StepAutoplay(double elapsed) {
  // The bot plays fixed frames at the pace of real time; a page that draws slowly plays a few per
  // animation frame to keep up, never more (so a long stall is not made up all at once).
  autoplayDebt_ = std::min(autoplayDebt_ + elapsed, kMostAutoplaySteps * static_cast<double>(bot::kFrameSeconds));
  int steps = 0;
  while (splash_ && !splash_->over() && (steps == 0 || autoplayDebt_ >= bot::kFrameSeconds) && steps < kMostAutoplaySteps) {
    std::string error;
    if (!splash_->Step(error)) {
      Fail(error);
      return;
    }
    ++steps;
    autoplayDebt_ = std::max(0.0, autoplayDebt_ - bot::kFrameSeconds);
    AfterFrame();
    for (; splashLinesShown_ < splash_->lines().size(); ++splashLinesShown_) {
      std::printf("%s\n", splash_->lines()[splashLinesShown_].c_str());
      results_.push_back(splash_->lines()[splashLinesShown_]);
    }
    if (splash_->over()) {
      std::printf("%s\n", splash_->Summary(emscripten_get_now() / 1000.0 - autoplayStart_).c_str());
      results_.push_back(splash_->ExitCode() == 0 ? "autoplay: all won" : "autoplay: not all won");
      autoplayOver_ = true;
      return;
    }
  }
  while (session_ && (steps == 0 || autoplayDebt_ >= bot::kFrameSeconds) && steps < kMostAutoplaySteps) {
    std::string error;
    if (!session_->Step(error)) {
      Fail(error);
      return;
    }
    ++steps;
    autoplayDebt_ = std::max(0.0, autoplayDebt_ - bot::kFrameSeconds);
    AfterFrame();
    if (session_->over()) {
      FinishAutoplayLevel();
      if (nextLevel_ < levels_.size()) {
        if (!StartNextAutoplayLevel()) return;
        continue;
      }
      // The run is over; the last level stays on screen and runs on.
      std::printf("autoplay: %zu levels played, %d won, %d lost, %d stuck, %lld frames\n", levels_.size(), won_,
                  lost_, stuck_, autoplayFrames_);
      results_.push_back(lost_ + stuck_ == 0 ? "autoplay: all won" : "autoplay: not all won");
      autoplayOver_ = true;
      return;
    }
  }
}

void WebApp::FollowCanvasSize() {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  const double ratio = emscripten_get_device_pixel_ratio();
  const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
  const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
  cssWidth_ = cssW;
  cssHeight_ = cssH;
  if (w == width_ && h == height_) return;
  width_ = w;
  height_ = h;
  emscripten_set_canvas_element_size(kCanvas, w, h);
  if (platform::Engine* e = engine()) {
    e->ui().SetScreenSize(w, h);
    e->input().SetScreenSize(w, h);
  }
}

void WebApp::StartSound() {
  if (soundStarted_) return;
  soundStarted_ = true;
  if (!player_.Open()) return;  // silent (already reported); the game plays on
  player_.SetMuted(appPaused_);
  output_ = std::make_unique<OpenAlOutput>(player_);
  sound_ = std::make_unique<SoundBackend>(*output_);
  if (platform::Engine* e = engine()) e->audio().SetBackend(sound_.get());
}

void WebApp::Update() {
  if (stop_) return;
  FollowCanvasSize();
  const double now = emscripten_get_now() / 1000.0;
  double elapsed = bot::kFrameSeconds;
  if (haveLastTime_) elapsed = std::clamp(now - lastTime_, 0.0, kLongestFrame);
  lastTime_ = now;
  haveLastTime_ = true;

  if ((session_ || splash_) && !autoplayOver_) {
    StepAutoplay(elapsed);
    ++frames_;
    return;
  }
  if (autoplayOver_) {
    // The bot is done; the game goes on in the page (its result screens, a player's touches).
    engine()->Frame(static_cast<float>(elapsed));
    ++frames_;
    AfterFrame();
    return;
  }
  std::string error;
  const Boot::Stage stage = boot_->Poll(error);
  if (stage == Boot::Stage::Failed) {
    Fail(error);
    return;
  }
  if (stage != Boot::Stage::Ready) return;  // the first scene is still on its way
  platform::Engine& e = boot_->engine();
  e.Frame(static_cast<float>(elapsed));
  ++frames_;
  if (!e.scenes().lastLoadError().empty()) {
    Fail(e.scenes().lastLoadError());
    return;
  }
  AfterFrame();
  if (options_.frames >= 0 && frames_ >= options_.frames) stop_ = true;
  if (options_.seconds >= 0 && e.clock().unscaledTime() >= options_.seconds - 1e-9) stop_ = true;
}

// After each engine frame: new analytics lines to the console; the data folder to lasting storage when
// the preferences file or the analytics log was written.
void WebApp::AfterFrame() {
  platform::Engine* e = engine();
  if (!e) return;
  bool wrote = false;
  const std::vector<platform::AnalyticsEvent>& events = e->services().analytics().events();
  if (analyticsPrinted_ > events.size()) analyticsPrinted_ = 0;  // the record dropped its oldest half
  for (; analyticsPrinted_ < events.size(); ++analyticsPrinted_) {
    std::printf("analytics: %s\n", platform::AnalyticsService::ToJsonLine(events[analyticsPrinted_]).c_str());
    wrote = wrote || !e->services().analytics().filePath().empty();
  }
  const uint64_t writes = e->prefs().fileWrites();
  if (writes != prefsWrites_) wrote = true;
  prefsWrites_ = writes;
  if (wrote) SaveDataFolder();
}

void WebApp::Draw() {
  platform::Engine* e = engine();
  if (!e || !uiReady_ || width_ <= 0 || height_ <= 0) return;
  scene_.Collect(e->scenes(), width_, height_);
  ui_.Collect(e->ui());
  ui_.CollectAdvertisements(e->services().ads(), width_, height_);
  if (sound_ && scene_.frame().hasListener) sound_->SetListener(scene_.frame().listenerPosition);
  scene_.Draw(width_, height_);
  ui_.Paint(width_, height_);
  if (firstFrameMs_ < 0) {
    firstFrameMs_ = EM_ASM_DOUBLE({ return performance.now(); });
    std::printf("web: first frame drawn %.0f ms after the page started loading\n", firstFrameMs_);
  }
}

// --- Browser events: the engine's input ---

void WebApp::OnTouch(int type, const void* event) {
  platform::Engine* e = engine();
  if (!e) return;
  const auto& t = *static_cast<const EmscriptenTouchEvent*>(event);
  for (int i = 0; i < t.numTouches; ++i) {
    const EmscriptenTouchPoint& p = t.touches[i];
    if (!p.isChanged) continue;
    const platform::Vec2 at = CssToScreen(p.clientX, p.clientY, cssWidth_, cssHeight_, width_, height_);
    int finger = -1;
    platform::TouchAction action = platform::TouchAction::Move;
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART: finger = fingers_.Begin(p.identifier); action = platform::TouchAction::Down; break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE: finger = fingers_.Find(p.identifier); break;
      case EMSCRIPTEN_EVENT_TOUCHEND: finger = fingers_.End(p.identifier); action = platform::TouchAction::Up; break;
      default: finger = fingers_.End(p.identifier); action = platform::TouchAction::Cancel; break;
    }
    if (finger >= 0) e->input().FeedTouch(finger, action, at);
  }
  // Browsers let a page start its sound when a finger lifts, not when it lands.
  if (type == EMSCRIPTEN_EVENT_TOUCHEND) StartSound();
}

void WebApp::OnMouse(int type, const void* event) {
  platform::Engine* e = engine();
  if (!e) return;
  const auto& m = *static_cast<const EmscriptenMouseEvent*>(event);
  e->input().FeedPointerMove(CssToScreen(m.clientX, m.clientY, cssWidth_, cssHeight_, width_, height_));
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) return;
  // The browser's buttons are 0 primary, 1 middle, 2 secondary; the engine's 0 primary, 1 secondary, 2 middle.
  const int button = m.button == 0 ? 0 : m.button == 2 ? 1 : m.button == 1 ? 2 : -1;
  if (button >= 0) e->input().FeedPointerButton(button, type == EMSCRIPTEN_EVENT_MOUSEDOWN);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) StartSound();
}

void WebApp::OnWheel(double deltaY, int deltaMode) {
  platform::Engine* e = engine();
  if (!e) return;
  // One notch is about 100 pixels or 3 lines; the browser's positive deltaY is towards the user.
  const double notches = deltaMode == DOM_DELTA_PIXEL ? deltaY / 100.0 : deltaMode == DOM_DELTA_LINE ? deltaY / 3.0 : deltaY;
  e->input().FeedScroll(static_cast<float>(-notches));
}

void WebApp::OnKey(const char* code, bool down) {
  platform::Engine* e = engine();
  if (!e) return;
  const platform::Key key = KeyFromDomCode(code);
  if (key != platform::Key::None) e->input().FeedKey(key, down);
  if (down) StartSound();
}

void WebApp::OnVisibility(bool hidden) {
  hidden_ = hidden;
  UpdateApplicationPause();
}

void WebApp::OnFocus(bool focused) {
  focused_ = focused;
  UpdateApplicationPause();
}

// The game is told once per change: in the background means a hidden tab or a page without focus.
void WebApp::UpdateApplicationPause() {
  const bool paused = hidden_ || !focused_;
  if (paused == appPaused_) return;
  appPaused_ = paused;
  player_.SetMuted(paused);
  platform::Engine* e = engine();
  if (!e) return;
  if (paused) {
    e->input().ReleaseAll();
    fingers_.Clear();
    SaveDataFolder();  // a hidden tab may be closed without another word
  }
  e->SetApplicationPaused(paused);
}

// --- The test hook ---

std::string WebApp::StateJson() {
  nlohmann::json j;
  j["frames"] = frames_;
  j["running"] = !stop_;
  j["failure"] = failure_;
  j["width"] = width_;
  j["height"] = height_;
  j["paused"] = appPaused_;
  j["sound"] = soundStarted_ && !player_.Silent();
  j["firstFrameMs"] = firstFrameMs_;
  j["autoplay"] = results_;
  platform::Engine* e = engine();
  if (!e) return j.dump();
  j["scene"] = e->scenes().activeScene().name();
  j["touches"] = e->input().touchCount();
  // What a player sees, as the bot sees it: the view's direction, the buttons and the look pad, in the
  // page's CSS pixels (top-left origin) so a test can touch them.
  bot::BotEyes eyes(*e);
  eyes.LookAround();
  const bot::SeenView view = eyes.View();
  if (view.camera) j["view"] = {{"forward", {view.forward.x, view.forward.y, view.forward.z}}, {"player", view.playerView}};
  const double sx = cssWidth_ > 0 ? width_ / cssWidth_ : 1.0, sy = cssHeight_ > 0 ? height_ / cssHeight_ : 1.0;
  auto cssPoint = [&](platform::Vec2 p) { return nlohmann::json{p.x / sx, (height_ - p.y) / sy}; };
  nlohmann::json buttons = nlohmann::json::array();
  for (const bot::SeenButton& b : eyes.Buttons())
    if (b.reachable) buttons.push_back({{"label", b.label}, {"at", cssPoint(b.pressPoint)}});
  j["buttons"] = buttons;
  const bot::BotEyes::Pad pad = eyes.LookPad(bot::BotSettings{}.lookPadButton);
  if (pad.object)
    j["lookPad"] = {{"min", cssPoint({pad.rect.x, pad.rect.y + pad.rect.height})},
                    {"max", cssPoint({pad.rect.x + pad.rect.width, pad.rect.y})}};
  nlohmann::json events = nlohmann::json::array();
  for (const platform::AnalyticsEvent& ev : e->services().analytics().events()) events.push_back(ev.name);
  j["analytics"] = events;
  nlohmann::json plays = nlohmann::json::array();
  for (const platform::PlayRecord& p : e->audio().plays()) plays.push_back(p.clip);
  j["plays"] = plays;
  // The progress a player keeps (as the preferences store holds it; -1: not there).
  const platform::PrefsStore& prefs = e->prefs();
  nlohmann::json kept = {{"keys", prefs.Size()}};
  for (const char* key : {"CurrentMap", "CurrentMode", "CurrentLevel", "totalcoins", "PlayerLevel", "ConsentValue",
                          "shownConsent", "DailyRewardDay", "UnlockedLevelMap0Mode0", "UnlockedLevelMap0Mode1", "UnlockedLevelMap0Mode2",
                          "UnlockedMap1"})
    kept[key] = prefs.GetInt(key, -1);
  kept["LevelUpProgress"] = prefs.GetFloat("LevelUpProgress", -1.0f);
  j["prefs"] = kept;
  return j.dump();
}

}  // namespace app::web
