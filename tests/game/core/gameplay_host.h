#pragma once
// Shared by the gameplay tests: an engine with every game class registered, the platform services beside
// it (unless the engine already runs some), the progress-store caches emptied for the fresh store, a log
// recorder, and a step that also hands service answers to the main thread.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/register_components.h"
#include "game/core/pref_manager.h"
#include "game/core/register_core.h"
#include "game/hud/register_hud.h"
#include "game/services/ad_support.h"
#include "game/services/register_game_services.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/services/platform_services.h"
#include "platform/physics/register_physics.h"
#include "platform/services/register_services.h"
#include "platform/ui/register_ui.h"
#include "tests/support/test_host.h"

namespace gameplay_test {

inline void RegisterEverything() { game::RegisterGameComponents(); }

// Every log line said while it lives (info lines included).
class LogRecorder {
 public:
  LogRecorder() {
    platform::SetLogVerbose(true);
    previous_ = platform::SetLogSink([this](platform::LogLevel level, const std::string& line) { lines.push_back({level, line}); });
  }
  ~LogRecorder() {
    platform::SetLogSink(previous_);
    platform::SetLogVerbose(false);
  }
  [[nodiscard]] bool Contains(const std::string& text, platform::LogLevel atLeast = platform::LogLevel::Info) const {
    for (const auto& l : lines)
      if (static_cast<int>(l.first) >= static_cast<int>(atLeast) && l.second.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::pair<platform::LogLevel, std::string>> lines;

 private:
  platform::LogSink previous_;
};

class GameplayHost {
 public:
  explicit GameplayHost(platform::EngineConfig config = {}) : host_(Prepare(config)) {
    if (!platform::PlatformServices::HasCurrent())
      services_ = std::make_unique<platform::PlatformServices>(config.dataDir, host_.clock());
  }
  ~GameplayHost() {
    game::PrefManager::ForgetCachesForTests();
    game::ResetAdProcessState();
  }

  [[nodiscard]] testing_support::TestHost& host() noexcept { return host_; }
  [[nodiscard]] platform::SceneManager& scenes() noexcept { return host_.scenes(); }
  [[nodiscard]] platform::Engine& engine() noexcept { return host_.engine(); }
  [[nodiscard]] platform::PlatformServices& services() noexcept { return platform::PlatformServices::Current(); }

  // Frames of `realSeconds` each, handing service answers over before each one.
  void Step(int frames = 1, float realSeconds = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) {
      services().Drain();
      host_.Step(1, realSeconds);
    }
  }
  void StepSeconds(float realSeconds, float frameSeconds = 1.0f / 60.0f) {
    int frames = static_cast<int>(realSeconds / frameSeconds + 0.5f);
    Step(frames < 1 ? 1 : frames, frameSeconds);
  }
  // Steps 60 Hz frames until the analytics service has no check pending (its answer comes on the frame
  // clock), at most `seconds` of frame time.
  bool StepUntilAnalyticsAnswered(double seconds = 5.0) {
    for (int frames = static_cast<int>(seconds * 60.0); services().analytics().pendingChecks() > 0; --frames) {
      if (frames <= 0) return false;
      Step();
    }
    return true;
  }

 private:
  static platform::EngineConfig Prepare(platform::EngineConfig config) {
    RegisterEverything();
    game::PrefManager::ForgetCachesForTests();
    game::ResetAdProcessState();
    return config;
  }
  testing_support::TestHost host_;
  std::unique_ptr<platform::PlatformServices> services_;
};

}  // namespace gameplay_test
