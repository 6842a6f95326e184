#pragma once
// The content check's game rules: what the map records and each map's level controller must hold for
// every level of the menu to be playable. Each problem is one line naming the file, the object and the
// field, as the loader's own errors do. The driver (app/content_check.h, through the front end's one way
// into the game, app/boot.h) loads the files, starts every level and adds what the running levels show.
// Relies on: the map records, the level controller and its level lists, the content library (templates).
// Never: changes the records or the scene.
#include <string>
#include <vector>

#include "game/core/map_records.h"

namespace platform {
class ContentLibrary;
class Engine;
}  // namespace platform

namespace game {

class GameManager;

struct ContentProblem {
  std::string file;     // "content/maps/Snow.json"
  std::string object;   // "map \"Snow\"", "object \"GameManager\""
  std::string field;    // "modes[2].levelDescriptions[4].targetKills"
  std::string message;  // what is wrong

  [[nodiscard]] std::string Line() const;
};

// The menu's side: names, pictures, the scene, the unlock references of maps and levels, the kill
// targets of ride levels, descriptions, and map names whose first letters (part of a persisted key)
// differ. `sceneList` is the content's scene list; `root` the content folder.
void CheckMapRecords(const std::vector<MapScripableObject*>& maps, const std::vector<std::string>& sceneList,
                     const std::string& root, std::vector<ContentProblem>& out);

// The gameplay side of map `mapIndex`, with its scene loaded: the level controller has a level list for
// every mode at least as long as the menu's, each record of the kind the menu says (ride levels on their
// vehicle), challenge spawners complete, a brief and objects for each level, the rides' vehicles, seats,
// routes and scenes in place.
void CheckLevelController(const GameManager& controller, int mapIndex, const MapScripableObject& record,
                          const std::vector<std::string>& sceneList, platform::ContentLibrary& content,
                          std::vector<ContentProblem>& out);

// The running engine's map records (MapStore::Shared()) through CheckMapRecords. False, with `error` the
// records' reader's own message (a line per problem), when they cannot be read.
bool CheckSharedMapRecords(const std::vector<std::string>& sceneList, const std::string& root,
                           std::vector<ContentProblem>& out, std::string& error);

// With a level of map `mapIndex` loaded in `engine`: the level controller of its scenes through
// CheckLevelController. False when the loaded scenes hold no GameManager.
bool CheckLoadedLevelController(platform::Engine& engine, int mapIndex, const std::vector<std::string>& sceneList,
                                std::vector<ContentProblem>& out);

// The running level controller's target count (`EnemiesLeft`); false when no level controller runs.
bool RunningLevelTargetCount(int& enemiesLeft);

}  // namespace game
