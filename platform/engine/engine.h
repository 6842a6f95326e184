#pragma once
// Engine: owns the engine layer's systems and runs one frame in a fixed order:
//   1 input snapshot  2 clock  3 physics steps  4 starts  5 updates  6 routines and delayed calls
//   7 tweens  8 late updates  9 interface repaint (drawing is the front end's)  10 end of frame
// There is one engine at a time; game code reaches it through Engine::Current().
#include <memory>
#include <string>

#include "platform/scene/scene_manager.h"
#include "platform/time/clock.h"

namespace platform {

class PrefsStore;
class ContentLibrary;
class PhysicsWorld;
class TweenManager;
class Input;
class AudioSystem;
class UiSystem;
class PlatformServices;

struct EngineConfig {
  std::string dataDir;     // preferences, analytics log, screenshots; empty: keep everything in memory
  std::string contentDir;  // scenes, templates, records; empty: $LONGSHOT_CONTENT_DIR or ./content
  uint64_t seed = 1;       // the run's random seed
  int maxPhysicsStepsPerFrame = 16;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  [[nodiscard]] static Engine& Current() noexcept;
  [[nodiscard]] static bool HasCurrent() noexcept;

  [[nodiscard]] Clock& clock() noexcept { return clock_; }
  [[nodiscard]] SceneManager& scenes() noexcept { return *scenes_; }
  [[nodiscard]] PrefsStore& prefs() noexcept { return *prefs_; }
  [[nodiscard]] ContentLibrary& content() noexcept { return *content_; }
  [[nodiscard]] PhysicsWorld& physics() noexcept { return *physics_; }
  [[nodiscard]] TweenManager& tweens() noexcept { return *tweens_; }
  [[nodiscard]] Input& input() noexcept { return *input_; }
  [[nodiscard]] AudioSystem& audio() noexcept { return *audio_; }
  [[nodiscard]] UiSystem& ui() noexcept { return *ui_; }
  [[nodiscard]] PlatformServices& services() noexcept { return *services_; }
  [[nodiscard]] const EngineConfig& config() const noexcept { return config_; }

  // One frame that took `realElapsedSeconds` of real time.
  void Frame(float realElapsedSeconds);
  // How many physics steps the last frame ran.
  [[nodiscard]] int lastPhysicsSteps() const noexcept { return lastPhysicsSteps_; }
  // The front end tells the game that the app went to the background or came back.
  void SetApplicationPaused(bool paused);

 private:
  void RunPhysicsSteps();

  EngineConfig config_;
  Clock clock_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<ContentLibrary> content_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<PlatformServices> services_;  // advertising, analytics, haptics stand-ins
  double physicsAccumulator_ = 0.0;
  int lastPhysicsSteps_ = 0;
};

}  // namespace platform
