/*
 * Drives an engine frame by frame for tests and gives them a scratch directory. TestHost registers
 * the game's components before it builds the engine it owns, and Step advances that engine by a
 * fixed time per frame. TempDir creates its directory on construction and removes the whole tree
 * on destruction.
 */
#include "tests/support/test_host.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/register_components.h"

namespace testing_support {

TestHost::TestHost(platform::EngineConfig config) {
  game::RegisterGameComponents();
  engine_ = std::make_unique<platform::Engine>(std::move(config));
}

TestHost::~TestHost() = default;

void TestHost::Step(int frames, float realSeconds) {
  for (int i = 0; i < frames; ++i) engine_->Frame(realSeconds);
}

void TestHost::StepSeconds(float realSeconds, float frameSeconds) {
  // Rounds to the nearest frame count: 1 second at 0.125 gives 8.
  int frames = static_cast<int>(realSeconds / frameSeconds + 0.5f);
  Step(frames < 1 ? 1 : frames, frameSeconds);
}

platform::SceneObject* TestHost::Create(const std::string& name) { return engine_->scenes().CreateObject(name); }

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "longshot-test-XXXXXX").string();
  char* p = ::mkdtemp(tmpl.data());
  path_ = p ? p : tmpl;
}

TempDir::~TempDir() {
  // With an error_code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TempDir::WriteFile(const std::string& relative, const std::string& text) const {
  std::filesystem::path p = std::filesystem::path(path_) / relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

}  // namespace testing_support
