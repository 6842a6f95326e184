#include "platform/engine/engine.h"

#include <cassert>

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/data_dir.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/content_library.h"
#include "platform/services/platform_services.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/ui_system.h"

namespace platform {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  assert(!g_current && "one engine at a time");
  g_current = this;
  Random::Global().Seed(config_.seed);
  scenes_ = std::make_unique<SceneManager>(clock_);
  scenes_->SetOwner(this);
  std::string prefsPath;
  if (!config_.dataDir.empty()) {
    if (EnsureDirectory(config_.dataDir)) prefsPath = config_.dataDir + "/prefs.json";
    else LogError("cannot create the data folder %s; progress will not be saved", config_.dataDir.c_str());
  }
  prefs_ = std::make_unique<PrefsStore>(prefsPath);
  prefs_->Load();
  services_ = std::make_unique<PlatformServices>(prefsPath.empty() ? std::string() : config_.dataDir, clock_);
  content_ = std::make_unique<ContentLibrary>(config_.contentDir);
  physics_ = std::make_unique<PhysicsWorld>();
  tweens_ = std::make_unique<TweenManager>();
  input_ = std::make_unique<Input>();
  audio_ = std::make_unique<AudioSystem>();
  ui_ = std::make_unique<UiSystem>();
  // Clip names and lengths, so that sources know how long a sound plays even with no speaker.
  std::string clipError;
  if (!audio_->LoadClipList(*content_, &clipError)) LogWarning("%s", clipError.c_str());
  scenes_->SetLoader([this](const std::string& name, SceneManager& manager, Scene& into) {
    std::string error;
    bool ok = content_->BuildScene(name, manager, into, &error);
    if (!ok) manager.SetLastLoadError(error);
    return ok;
  });
}

Engine::~Engine() {
  prefs_->Flush();
  scenes_.reset();  // objects go while the other systems still exist
  ui_.reset();
  audio_.reset();
  input_.reset();
  tweens_.reset();
  physics_.reset();
  services_.reset();
  if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() noexcept {
  assert(g_current && "no engine is running");
  return *g_current;
}

bool Engine::HasCurrent() noexcept { return g_current != nullptr; }

void Engine::RunPhysicsSteps() {
  lastPhysicsSteps_ = 0;
  // Frozen time runs no step at all, not even the remainder left over from the last moving frame (the
  // bullet camera freezes time and shortens the step to its minimum in the same frame).
  if (clock_.timeScale() <= 0.0f) return;
  // Scaled time feeds the accumulator.
  physicsAccumulator_ += clock_.deltaTime();
  const double step = clock_.fixedDeltaTime();
  while (physicsAccumulator_ >= step && lastPhysicsSteps_ < config_.maxPhysicsStepsPerFrame) {
    physicsAccumulator_ -= step;
    ++lastPhysicsSteps_;
    clock_.BeginFixedStep();
    // Each step: per-step callbacks and tweens, the simulation, its trigger and contact events, then
    // the routines that waited for a physics step.
    scenes_->RunFixedUpdate();
    tweens_->Update(TweenUpdate::PhysicsStep, static_cast<float>(step), static_cast<float>(step));
    physics_->Step(static_cast<float>(step));
    physics_->DeliverEvents();
    clock_.EndFixedStep();
    scenes_->routines().ResumePhysicsStep(clock_);
  }
  // A frame that fell behind drops the rest rather than spiralling.
  if (lastPhysicsSteps_ == config_.maxPhysicsStepsPerFrame && physicsAccumulator_ > step) physicsAccumulator_ = 0.0;
}

void Engine::Frame(float realElapsedSeconds) {
  // 1. input snapshot, handed to the interface (buttons, sliders, touch pads)
  input_->BeginFrame();
  // A full-screen advertisement covers the game: its touches are the advertisement's own.
  ui_->SetInputBlocked(services_->ads().TakeInput(*input_));
  ui_->ProcessInput(*input_);
  // 2. clock
  clock_.BeginFrame(realElapsedSeconds);
  // What the services' worker threads handed over reaches the game here, on the main thread.
  services_->Drain();
  // 3. physics steps
  RunPhysicsSteps();
  // 4. starts, 5. updates
  scenes_->RunStarts();
  scenes_->RunUpdate();
  // 6. routines whose wait is over, then delayed calls by name
  scenes_->routines().ResumeUpdate(clock_);
  scenes_->RunDelayedCalls();
  // 7. tweens on the normal update
  tweens_->Update(TweenUpdate::Normal, clock_.deltaTime(), clock_.unscaledDeltaTime());
  // 8. late updates
  scenes_->RunLateUpdate();
  // 9. interface repaint logic (drawing itself belongs to the front end)
  scenes_->RunOnGUI();
  // 10. end of frame: end-of-frame routines, removals, scene loads; then persist changed preferences
  // (written by the store's writer thread: the frame does not wait on the disk)
  scenes_->RunEndOfFrame();
  prefs_->FlushInBackground();
}

void Engine::SetApplicationPaused(bool paused) { scenes_->BroadcastApplicationPause(paused); }

}  // namespace platform
