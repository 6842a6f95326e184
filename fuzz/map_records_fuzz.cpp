// Fuzz target: the map records. An input is a map record file ("Fuzz"), optionally preceded by an index
// file and a line "----" (without one the index lists the one map). Each input gets a content folder
// of its own name in the process's scratch folder, read by a fresh store.
// What must hold: the store either reads the maps or fails with one error; nothing crashes or leaks.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/fuzz_support.h"
#include "game/core/map_store.h"
#include "game/register_components.h"
#include "platform/engine/engine.h"
#include "platform/scene/content_library.h"

namespace {

struct World {
  fuzz::Scratch dir{fuzz::Scratch::RemovedAtExit{}};
  std::unique_ptr<platform::Engine> engine;
  World() {
    fuzz::SilenceLog();
    game::RegisterGameComponents();
    platform::EngineConfig config;
    config.contentDir = dir.path();
    engine = std::make_unique<platform::Engine>(config);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Made once and kept to the end: an engine must not be torn down among the process's static objects.
  static World& world = *new World;
  const auto [first, second] = fuzz::SplitAtRule(fuzz::AsText(data, size));
  const bool withIndex = !second.empty();
  world.dir.Write("maps/index.json", withIndex ? first : std::string_view(R"({"maps": ["Fuzz"]})"));
  world.dir.Write("maps/Fuzz.json", withIndex ? second : first);
  platform::ContentLibrary& content = world.engine->content();
  content.ForgetCachedFiles();
  game::MapStore store;
  if (store.Load(content)) {
    for (const game::MapScripableObject* map : store.maps())
      if (map == nullptr) __builtin_trap();
  } else if (store.error().empty()) {
    __builtin_trap();  // a refusal always says why
  }
  return 0;
}
