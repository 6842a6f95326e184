#pragma once
// The game in a browser page: owns the engine (or, with ?autoplay, the bot's level sessions or its run from
// the splash scene, and their engines),
// the WebGL 2 context on the page's canvas, the renderers and the sound, and runs one animation frame at a
// time from emscripten's main loop, with the same Update / Draw split as the desktop window:
//   Update()  the browser's touches (each finger its own id), mouse, wheel and keys, fed as they came,
//             become the engine's input; the engine runs one frame on the real elapsed time (the bot's
//             fixed 1/60 s frames with ?autoplay, as many as real time asks for, a few at most per
//             animation frame);
//   Draw()    the scene graph's cameras, then the interface canvas, at the canvas's size in device pixels.
// The canvas is laid out by the page (it fills the screen); each frame its drawing buffer follows its CSS
// size times the device pixel ratio, and the interface is laid out again when that changes.
// A hidden tab or a page that lost focus tells the game it went to the background
// (Engine::SetApplicationPaused, once per change), lets go of every finger and key, and mutes the sound.
// Sound starts on the first touch, click or key: browsers keep audio off until a gesture.
// Preferences and the analytics log live in the data folder, which the page keeps in the browser's
// storage: after a frame that wrote either, the folder is copied to lasting storage (see web_storage.h).
// Each analytics line is also printed on the console.
// Relies on: emscripten's html5 callbacks and WebGL context, app/gfx, app/sound, app/scene_view, the
// bot's LevelSession (app/bot/autoplay.h), Boot (the engine and the first scene, polled per frame, never
// waited for). Never touches game components: it reads the scene graph, the
// interface, the analytics record, the audio record and the preferences, and feeds input.
#include <memory>
#include <string>
#include <vector>

#include "app/boot.h"
#include "app/bot/autoplay.h"
#include "app/command_line.h"
#include "app/scene_view/scene_renderer.h"
#include "app/scene_view/ui_renderer.h"
#include "app/sound/openal_player.h"
#include "app/sound/sound_backend.h"
#include "app/web/browser_input.h"

namespace platform {
class Engine;
}

namespace app::web {

class WebApp {
 public:
  WebApp();
  ~WebApp();
  WebApp(const WebApp&) = delete;
  WebApp& operator=(const WebApp&) = delete;

  // Makes the WebGL 2 context, the engine and the renderers and loads the first scene (the level of
  // ?start, else ?scene, else the splash scene). False (after printing why) when something cannot start.
  bool Init(const Options& options);
  [[nodiscard]] bool Running() const noexcept { return !stop_; }
  void Update();
  void Draw();
  // Why the page stopped, for the page to show ("" while running or after a clean end).
  [[nodiscard]] const std::string& failure() const noexcept { return failure_; }
  // The page's test hook: the engine's state as one JSON object (see web_main.cpp).
  [[nodiscard]] std::string StateJson();

  // Browser events (called from the html5 callbacks in web_app.cpp).
  void OnTouch(int eventType, const void* touchEvent);
  void OnMouse(int eventType, const void* mouseEvent);
  void OnWheel(double deltaY, int deltaMode);
  void OnKey(const char* code, bool down);
  void OnVisibility(bool hidden);
  void OnFocus(bool focused);

 private:
  bool Fail(const std::string& message);
  bool StartEngine();
  bool StartNextAutoplayLevel();
  void StepAutoplay(double elapsed);
  void FinishAutoplayLevel();
  void FollowCanvasSize();
  void StartSound();
  void UpdateApplicationPause();
  void AfterFrame();
  [[nodiscard]] platform::Engine* engine() noexcept;

  Options options_;
  std::unique_ptr<Boot> boot_;  // the engine and its first scene, without ?autoplay
  SceneRenderer scene_;
  UiRenderer ui_;
  OpenAlPlayer player_;
  std::unique_ptr<OpenAlOutput> output_;
  std::unique_ptr<SoundBackend> sound_;
  bool glReady_ = false, uiReady_ = false;
  bool soundStarted_ = false;

  // ?autoplay: the levels to play, the one being played, the lines printed so far.
  bot::AutoplayConfig autoplay_;
  std::vector<bot::LevelId> levels_;
  size_t nextLevel_ = 0;
  std::unique_ptr<bot::LevelSession> session_;
  std::unique_ptr<bot::SplashRun> splash_;  // ?autoplay without ?start or ?all: from the splash scene
  size_t splashLinesShown_ = 0;
  double autoplayStart_ = 0.0;  // seconds, page clock
  int won_ = 0, lost_ = 0, stuck_ = 0;
  long long autoplayFrames_ = 0;
  std::vector<std::string> results_;
  double autoplayDebt_ = 0.0;  // real seconds not yet played as fixed frames

  FingerIds fingers_;
  int width_ = 0, height_ = 0;  // drawing buffer, device pixels
  double cssWidth_ = 0, cssHeight_ = 0;
  bool stop_ = false;
  std::string failure_;
  long long frames_ = 0;
  double lastTime_ = 0.0;
  bool haveLastTime_ = false;
  double firstFrameMs_ = -1.0;
  bool hidden_ = false, focused_ = true, appPaused_ = false;
  size_t analyticsPrinted_ = 0;
  uint64_t prefsWrites_ = 0;
};

}  // namespace app::web
