/*
 * Loads the map records listed in a content folder's index, checks each one, and keeps one store
 * per folder. Loading is all or nothing: the first problem empties the lists and leaves a message,
 * while success leaves the maps in index order.
 */
#include "game/core/map_store.h"

#include "game/core/process_state.h"

#include <unordered_map>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/scene/content_library.h"
#include "platform/scene/reflect.h"

namespace game {
namespace {
constexpr int kModesPerMap = 3;

// Returns an empty string for a good map, else words that complete the caller's "map NAME"
// message, such as "has 2 modes; every map needs exactly 3".
std::string CheckMap(const MapScripableObject& m) {
  if (m.modes.size() != static_cast<size_t>(kModesPerMap))
    return "has " + std::to_string(m.modes.size()) + " modes; every map needs exactly 3";
  for (size_t i = 0; i < m.modes.size(); ++i)
    if (m.modes[i].levelDescriptions.empty()) return "mode " + std::to_string(i) + " has no levels";
  if (m.enviromentToLoad < 0) return "enviromentToLoad is negative";
  if (m.sceneToLoad.empty()) return "sceneToLoad is empty";
  return {};
}
}  // namespace

MapStore& MapStore::Shared() {
  auto& stores = TheProcessState().mapStores;  // by content folder, for the process
  platform::ContentLibrary& content = platform::Engine::Current().content();
  auto& slot = stores[content.root()];
  // The slot is filled before loading, so a failed load is kept as well and not tried again;
  // callers find out through ok().
  if (!slot) {
    slot = std::make_unique<MapStore>();
    slot->Load(content);
  }
  return *slot;
}

bool MapStore::Load(platform::ContentLibrary& content) {
  owned_.clear();
  maps_.clear();
  error_.clear();
  // Drops the maps read so far, so a failure at the third map does not leave the first two behind.
  // Returns false so that callers can return its result directly.
  auto fail = [this](std::string message) {
    owned_.clear();
    maps_.clear();
    error_ = std::move(message);
    platform::LogError("%s", error_.c_str());
    return false;
  };

  std::string err;
  const std::string indexFile = "maps/index.json";
  const platform::json* index = content.LoadJson(indexFile, &err);
  if (!index) return fail(err);
  if (!index->is_object() || !index->contains("maps") || !(*index)["maps"].is_array())
    return fail(content.root() + "/" + indexFile + ": expected {\"maps\": [names]}");
  const platform::json& names = (*index)["maps"];
  if (names.empty()) return fail(content.root() + "/" + indexFile + ": the map list is empty");

  for (size_t i = 0; i < names.size(); ++i) {
    if (!names[i].is_string() || names[i].get<std::string>().empty())
      return fail(content.root() + "/" + indexFile + ": maps[" + std::to_string(i) + "] is not a file name");
    const std::string file = "maps/" + names[i].get<std::string>() + ".json";
    const platform::json* j = content.LoadJson(file, &err);
    if (!j) return fail(err);
    auto map = std::make_unique<MapScripableObject>();
    platform::LoadContext ctx(content.root() + "/" + file, &content);
    ctx.SetObject("map");
    // Just the first codec error is reported.
    if (!platform::Codec<MapScripableObject>::Load(*j, *map, ctx)) return fail(ctx.errors().front());
    const std::string problem = CheckMap(*map);
    if (!problem.empty()) return fail(content.root() + "/" + file + ": map \"" + map->mapName + "\" " + problem);
    // The raw pointer must be taken before the move empties map. It stays valid as the vectors
    // grow, since the record itself does not move.
    maps_.push_back(map.get());
    owned_.push_back(std::move(map));
  }
  return true;
}

}  // namespace game
