#pragma once
// TestHost: an engine for one test. It registers every component class, steps frames on a chosen
// real elapsed time, and creates objects in the active scene. Content comes from the repository's
// content folder (LONGSHOT_CONTENT_DIR, set by CTest) unless the test gives another.
#include <memory>
#include <string>

#include "platform/engine/engine.h"

namespace testing_support {

class TestHost {
 public:
  explicit TestHost(platform::EngineConfig config = {});
  ~TestHost();

  [[nodiscard]] platform::Engine& engine() noexcept { return *engine_; }
  [[nodiscard]] platform::SceneManager& scenes() noexcept { return engine_->scenes(); }
  [[nodiscard]] platform::Clock& clock() noexcept { return engine_->clock(); }

  // Runs `frames` frames, each taking `realSeconds` of real time.
  void Step(int frames = 1, float realSeconds = 1.0f / 60.0f);
  // Runs 60 Hz frames until `realSeconds` of real time have passed (at least one frame).
  void StepSeconds(float realSeconds, float frameSeconds = 1.0f / 60.0f);
  platform::SceneObject* Create(const std::string& name);

 private:
  std::unique_ptr<platform::Engine> engine_;
};

// A fresh empty folder under the system's temporary directory, removed with its contents at destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  [[nodiscard]] const std::string& path() const noexcept { return path_; }
  void WriteFile(const std::string& relative, const std::string& text) const;

 private:
  std::string path_;
};

}  // namespace testing_support
