// Fuzz target: the scene and template loader. An input is a scene file, optionally followed by a line
// "----" and a template file ("fuzz"), which the scene may use and which is also copied at run time.
// The shipped templates are there too, so instances of the game's own hierarchies are reached.
// What must hold: every input either loads or is refused with errors; nothing crashes, leaks or hangs; the
// quick JSON reader reads the scene text exactly as the full parser does, or leaves it to it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "fuzz/fuzz_support.h"
#include "game/register_components.h"
#include "platform/core/json_quick.h"
#include "platform/engine/engine.h"
#include "platform/scene/content_library.h"
#include "platform/scene/scene_manager.h"

namespace {

struct World {
  fuzz::Scratch dir{fuzz::Scratch::RemovedAtExit{}};
  std::unique_ptr<platform::Engine> engine;

  World() {
    fuzz::SilenceLog();
    game::RegisterGameComponents();
    const std::filesystem::path shipped = std::filesystem::path(LONGSHOT_SOURCE_CONTENT_DIR) / "templates";
    std::filesystem::create_directories(dir.File("templates"));
    for (const auto& e : std::filesystem::directory_iterator(shipped))
      std::filesystem::copy_file(e.path(), dir.File("templates/" + e.path().filename().string()));
    dir.Write("scenes.json", R"({"scenes": ["Empty", "Fuzz"]})");
    dir.Write("scenes/Empty.json", R"({"objects": []})");
    platform::EngineConfig config;
    config.contentDir = dir.path();
    engine = std::make_unique<platform::Engine>(config);
    engine->scenes().SetSceneList({"Empty", "Fuzz"});
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Made once and kept to the end: an engine must not be torn down among the process's static objects.
  static World& world = *new World;
  const auto [scene, templ] = fuzz::SplitAtRule(fuzz::AsText(data, size));
  {
    const nlohmann::json full = nlohmann::json::parse(scene.begin(), scene.end(), nullptr, false);
    nlohmann::json quick;
    if (platform::ParseJsonQuick(scene, 256, quick) && (full.is_discarded() || !platform::JsonIdentical(quick, full)))
      std::abort();  // the quick reader built something the full parser would not
  }
  world.dir.Write("scenes/Fuzz.json", scene);
  world.dir.Write("templates/fuzz.json", templ.empty() ? std::string_view(R"({"object": {}})") : templ);
  platform::ContentLibrary& content = world.engine->content();
  content.ForgetCachedFiles();
  platform::SceneManager& scenes = world.engine->scenes();
  (void)scenes.LoadSceneNow("Fuzz");
  (void)scenes.LoadSceneNow("Empty");
  (void)content.Instantiate(platform::Prefab{"fuzz"});
  (void)scenes.LoadSceneNow("Empty");
  return 0;
}
