#pragma once
// MapStore: the map records of a content folder, read once per process from content/maps/ and shared by
// every scene that asks (the menu's map list and the level controller's `maps` hold the same objects, so
// a level won in a gameplay scene shows as `completed` in the menu until the process ends).
//   content/maps/index.json   {"maps": ["Jungle", ...]}   the map list in menu order (the map index)
//   content/maps/NAME.json    one MapScripableObject record
// Bad content (a missing or malformed file, an unknown field, a map without exactly three modes or with an
// empty mode, a negative environment index) fails the whole store with one error naming file and field:
// no map index ever points at a different map than the menu showed.
// Relies on: the engine's ContentLibrary (parsed, cached JSON) and the record codecs.
// Never: writes records back; reloads a folder it has already read.
#include <memory>
#include <string>
#include <vector>

#include "game/core/map_records.h"

namespace platform {
class ContentLibrary;
}

namespace game {

class MapStore {
 public:
  // The store of the running engine's content folder (read at the first call for that folder).
  [[nodiscard]] static MapStore& Shared();

  // Reads the maps of `content`; false (with error() set and logged) on bad content, leaving no maps.
  bool Load(platform::ContentLibrary& content);

  [[nodiscard]] bool ok() const noexcept { return error_.empty(); }
  [[nodiscard]] const std::string& error() const noexcept { return error_; }
  // In menu order; the pointers stay valid for the life of the store (the process, for Shared()).
  [[nodiscard]] const std::vector<MapScripableObject*>& maps() const noexcept { return maps_; }

 private:
  std::vector<std::unique_ptr<MapScripableObject>> owned_;
  std::vector<MapScripableObject*> maps_;
  std::string error_;
};

}  // namespace game
