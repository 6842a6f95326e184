/*
 * Cross-checks map records, the scene list and a scene's level controller, and collects each
 * mismatch as a ContentProblem instead of stopping at the first. CheckMapRecords looks at the
 * records alone, while CheckLevelController compares one record with the GameManager that has to
 * play it. The two wrappers fetch their inputs from the shared MapStore and the running engine.
 * Problems are appended to the caller's vector, so several checks can share one list; the
 * wrappers' return values tell whether a check could run, not whether it found anything.
 */
#include "game/core/content_check.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "game/core/game_manager.h"
#include "game/core/level_brief.h"
#include "game/core/level_object.h"
#include "game/core/map_store.h"
#include "platform/engine/engine.h"
#include "platform/scene/content_library.h"
#include "platform/scene/scene_object.h"

namespace game {
namespace {

using Kind = GameManager::LevelType;

// Exact, case-sensitive match, so a scene name that differs only in case counts as not listed.
bool InList(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

const char* KindName(Kind k) {
  switch (k) {
    case Kind::JungleMode: return "JungleMode";
    case Kind::SurvivalMode: return "SurvivalMode";
    case Kind::ChallangeMode: return "ChallangeMode";
    case Kind::TimeAttackMode: return "TimeAttackMode";
    case Kind::BossFightMode: return "BossFightMode";
    case Kind::SneakMode: return "SneakMode";
    case Kind::HelicopterMode: return "HelicopterMode";
    case Kind::BoatMode: return "BoatMode";
    case Kind::JeepMode: return "JeepMode";
  }
  // Reached when the value matches no enumerator, such as an out-of-range number cast to the enum.
  // With no default case, compilers can warn when a new kind lacks its name.
  return "?";
}

const char* MenuKindName(LevelType t) {
  switch (t) {
    case LevelType::Normal: return "Normal";
    case LevelType::Heli: return "Heli";
    case LevelType::Boat: return "Boat";
    case LevelType::Jeep: return "Jeep";
  }
  return "?";
}

// The gameplay kind a menu kind needs (Normal: any kind that is not a ride).
bool KindsAgree(LevelType menu, Kind kind) {
  switch (menu) {
    case LevelType::Heli: return kind == Kind::HelicopterMode;
    case LevelType::Boat: return kind == Kind::BoatMode;
    case LevelType::Jeep: return kind == Kind::JeepMode;
    // A new ride kind must be excluded here too, or Normal levels would accept it.
    case LevelType::Normal: return kind != Kind::HelicopterMode && kind != Kind::BoatMode && kind != Kind::JeepMode;
  }
  return false;
}

// Builds the path of a list entry: ("heliWayPoints", 2, "") gives "heliWayPoints[2]", and a field
// "type" would add ".type".
std::string Field(const std::string& list, size_t index, const std::string& field) {
  return list + "[" + std::to_string(index) + "]" + (field.empty() ? "" : "." + field);
}

const char* ListName(int mode) {
  // Any mode other than 0 and 1 is named as the free-roam list.
  return mode == 0 ? "zideSeriesLevels" : mode == 1 ? "jungleSafariLevels" : "freeRoamLevels";
}

}  // namespace

// Formats one problem as a single line, such as: data/maps/A.json: map "A", field "mapImage": is
// empty. The field part is left out when there is none.
std::string ContentProblem::Line() const {
  std::string s = file + ": " + object;
  if (!field.empty()) s += ", field \"" + field + "\"";
  return s + ": " + message;
}

// Checks every record against the scene list and against the other records. The pointers in `maps`
// must not be null, and a map's position in the vector is the index that unlock rules refer to, so
// the order matters.
void CheckMapRecords(const std::vector<MapScripableObject*>& maps, const std::vector<std::string>& sceneList,
                     const std::string& root, std::vector<ContentProblem>& out) {
  std::map<char, std::string> firstLetters;
  for (size_t m = 0; m < maps.size(); ++m) {
    const MapScripableObject& map = *maps[m];
    const std::string file = root + "/maps/" + map.mapName + ".json";
    const std::string object = "map \"" + map.mapName + "\"";
    auto problem = [&](const std::string& field, const std::string& message) {
      out.push_back({file, object, field, message});
    };
    if (map.mapName.empty()) {
      problem("mapName", "is empty (it names the map's analytics events)");
    } else {
      // toupper is undefined for negative values other than EOF, hence the cast through unsigned
      // char. Upper-casing makes "Jungle" and "jeep" clash on J.
      const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(map.mapName[0])));
      // emplace leaves an existing entry alone, so every later clash is reported against the first
      // map with that letter.
      auto [it, fresh] = firstLetters.emplace(c, map.mapName);
      if (!fresh)
        problem("mapName", "starts with the same letter as map \"" + it->second +
                               "\"; the first letter keys the advertisements watched per mode, so the two would share them");
    }
    if (map.displayName.empty()) problem("displayName", "is empty (the menu shows it)");
    if (map.mapImage.empty()) problem("mapImage", "is empty (the menu shows it)");
    if (!InList(sceneList, map.sceneToLoad)) problem("sceneToLoad", "\"" + map.sceneToLoad + "\" is not in scenes.json");
    const std::pair<const char*, const std::string*> rides[] = {
        {"heliScene", &map.heliScene}, {"boatScene", &map.boatScene}, {"jeepScene", &map.jeepScene}};
    // Ride scenes are optional in a record: an empty name is skipped, whereas sceneToLoad above
    // gets no such exemption.
    for (const auto& [name, scene] : rides)
      if (!scene->empty() && !InList(sceneList, *scene)) problem(name, "\"" + *scene + "\" is not in scenes.json");

    // Where an unlock rule points: a map, one of its three modes, and one of that mode's levels (a map's
    // rule reads that level's record) or, for a level's rule, a value of that mode's unlock mark, which
    // runs to the level count plus one (the last level won).
    auto checkRef = [&](const std::string& prefix, int32_t mapRef, int32_t modeRef, int32_t levelRef, bool mark) {
      // Each reference is range-checked before it is used as an index, and a failure returns early
      // because the next lookup depends on it.
      if (mapRef < 0 || mapRef >= static_cast<int32_t>(maps.size())) {
        problem(prefix + "mapToCheckForUnlock", "map " + std::to_string(mapRef) + " does not exist");
        return;
      }
      const MapScripableObject& other = *maps[static_cast<size_t>(mapRef)];
      if (modeRef < 0 || modeRef >= static_cast<int32_t>(other.modes.size())) {
        problem(prefix + "modeToCheckForUnlock", "mode " + std::to_string(modeRef) + " does not exist");
        return;
      }
      const size_t count = other.modes[static_cast<size_t>(modeRef)].levelDescriptions.size();
      // For a mode with 10 levels, a map's rule may name levels 0 to 9, while a level's rule may
      // name marks 0 to 11.
      const size_t highest = mark ? count + 1 : count - 1;
      // The sign test comes first because a negative level cast to size_t would become a huge
      // number.
      if (levelRef < 0 || static_cast<size_t>(levelRef) > highest)
        problem(prefix + "levelToCheckForUnlock", "level " + std::to_string(levelRef) + " of mode " +
                                                      std::to_string(modeRef) + " of map " + std::to_string(mapRef) +
                                                      " does not exist (it has " + std::to_string(count) + ")");
    };
    // The unlock rule of a map that starts open is not checked.
    if (!map.mapUnlocked) {
      // Reported in addition to the range checks below, which still run for such a map.
      if (map.mapToCheckForUnlock == static_cast<int32_t>(m))
        problem("mapToCheckForUnlock", "a locked map cannot open through its own levels");
      checkRef("", map.mapToCheckForUnlock, map.modeToCheckForUnlock, map.levelToCheckForUnlock, false);
    }

    for (size_t mode = 0; mode < map.modes.size(); ++mode) {
      const ModeData& md = map.modes[mode];
      const std::string modeField = "modes[" + std::to_string(mode) + "]";
      if (md.modeName.empty()) problem(modeField + ".modeName", "is empty (the menu's lock texts use it)");
      for (size_t l = 0; l < md.levelDescriptions.size(); ++l) {
        const LevelData& level = md.levelDescriptions[l];
        const std::string f = modeField + ".levelDescriptions[" + std::to_string(l) + "]";
        if (level.levelDescription.empty()) problem(f + ".levelDescription", "is empty (the menu shows it)");
        // Only ride levels take part in this check; a Normal level may leave the record's
        // targetKills at 0.
        if (level.levelType != LevelType::Normal && level.targetKills <= 0)
          problem(f + ".targetKills", std::string("a ") + MenuKindName(level.levelType) +
                                          " level needs a kill target above 0 (it is " +
                                          std::to_string(level.targetKills) + ")");
        // A level with checkForPrev set skips its own rule. The prefix puts the full path before
        // the field name, as in "modes[1].levelDescriptions[4].mapToCheckForUnlock".
        if (!level.checkForPrev)
          checkRef(f + ".", level.mapToCheckForUnlock, level.modeToCheckForUnlock, level.levelToCheckForUnlock, true);
      }
    }
  }
}

// Checks that the controller can play what the record's menu offers. It picks the level lists of
// the record's environment, compares them level by level with the menu while noting which rides
// occur, then checks the setup of those rides once each.
void CheckLevelController(const GameManager& gm, int mapIndex, const MapScripableObject& record,
                          const std::vector<std::string>& sceneList, platform::ContentLibrary& content,
                          std::vector<ContentProblem>& out) {
  const std::string file = content.root() + "/scenes/" + record.sceneToLoad + ".json";
  const std::string object = "object \"" + gm.gameObject().name() + "\", component GameManager";
  auto problem = [&](const std::string& field, const std::string& message) {
    // File and object identify just the scene's controller, so the message itself has to say which
    // map was being checked.
    out.push_back({file, object, field, "map " + std::to_string(mapIndex) + " (" + record.mapName + "): " + message});
  };
  const int32_t env = record.enviromentToLoad;
  // Without level lists there is nothing to compare, so the check ends here. A missing
  // environment, tested next, is reported but does not stop it.
  if (env < 0 || env >= static_cast<int32_t>(gm.levelObjects.size()) || !gm.levelObjects[static_cast<size_t>(env)]) {
    problem("levelObjects", "has no level lists at the map's enviromentToLoad " + std::to_string(env));
    return;
  }
  if (env >= static_cast<int32_t>(gm.Envs.size()) || !gm.Envs[static_cast<size_t>(env)])
    problem("Envs", "has no environment at the map's enviromentToLoad " + std::to_string(env));
  const LevelObject& levels = *gm.levelObjects[static_cast<size_t>(env)];

  bool usesRide[3] = {false, false, false};  // heli, boat, jeep
  for (int mode = 0; mode < static_cast<int>(record.modes.size()); ++mode) {
    const std::vector<LevelData>& menu = record.modes[static_cast<size_t>(mode)].levelDescriptions;
    const std::vector<GameManager::LevelManager>& list = levels.LevelsForMode(mode);
    const std::string listName = std::string("LevelObject.") + ListName(mode);
    // Menu and controller levels are paired by index, so a shorter list would be read past its end
    // below. Extra controller levels are accepted: 12 against a menu of 10 passes, and the last
    // two go unchecked.
    if (list.size() < menu.size()) {
      problem(listName, "has " + std::to_string(list.size()) + " levels; mode " + std::to_string(mode) +
                            " of the map record lists " + std::to_string(menu.size()));
      continue;
    }
    for (size_t l = 0; l < menu.size(); ++l) {
      const GameManager::LevelManager& r = list[l];
      const LevelType menuKind = menu[l].levelType;
      // A mismatch skips the level before usesRide is set, so a wrongly typed entry does not also
      // demand a vehicle, seat and route.
      if (!KindsAgree(menuKind, r.type)) {
        problem(Field(listName, l, "type"), std::string(KindName(r.type)) + " does not play a " + MenuKindName(menuKind) +
                                                " level of the map record");
        continue;
      }
      if (menuKind == LevelType::Heli) usesRide[0] = true;
      if (menuKind == LevelType::Boat) usesRide[1] = true;
      if (menuKind == LevelType::Jeep) usesRide[2] = true;
      if (menuKind != LevelType::Normal) continue;  // the ride's own record sets it up
      // The brief lookup further down dereferences levelToOpen, so an unset one has to leave the
      // loop here.
      if (!r.levelToOpen) {
        problem(Field(listName, l, "levelToOpen"), "is not set: the level has no objects");
        continue;
      }
      // Either source is enough. A playerPosition exactly at the origin counts as not set, so a
      // level meant to start there needs playerPos.
      if (!r.playerPos && r.playerPosition == platform::Vec3{})
        problem(Field(listName, l, "playerPos"), "is not set and playerPosition is the origin: no vantage point");
      if (!r.levelToOpen->GetComponentInChildren<LevelBrief>(true))
        problem(Field(listName, l, "levelToOpen"), "\"" + r.levelToOpen->name() + "\" holds no LevelBrief: the level has no brief");
      // These tests are independent, so one level can report up to five problems in a single pass.
      if (r.type == Kind::ChallangeMode) {
        if (r.animal.name.empty() || !content.HasTemplate(r.animal.name))
          problem(Field(listName, l, "animal"), "\"" + r.animal.name + "\" is not a template");
        if (!r.pathObj) problem(Field(listName, l, "pathObj"), "is not set: spawned animals have no path");
        if (!r.spawnPoint) problem(Field(listName, l, "spawnPoint"), "is not set");
        if (r.spawnRate <= 0.0f) problem(Field(listName, l, "spawnRate"), "must be above 0 seconds");
        if (r.targetKills <= 0) problem(Field(listName, l, "targetKills"), "must be above 0");
      }
      // Zero passes; only a negative time is reported.
      if ((r.type == Kind::TimeAttackMode || r.type == Kind::SneakMode) && r.Reverse_Time < 0.0f)
        problem(Field(listName, l, "Reverse_Time"), "is negative");
    }
  }

  // Points at one ride's fields in the controller and the record, so that a single loop serves all
  // three. Nothing is owned or copied; the pointers are valid while `gm` and `record` live.
  struct Ride {
    const char* name;
    const platform::Ref<platform::SceneObject>* vehicle;
    const platform::Ref<platform::SceneObject>* seat;
    const std::vector<platform::Ref<platform::SceneObject>>* route;
    const platform::Ref<platform::SceneObject>* cutscene;
    const GameManager::LevelManager* level;
    const std::string* scene;
    const std::string* recordScene;
  };
  // The order must match usesRide (heli, boat, jeep), because the loop below uses one index for
  // both.
  const Ride rides[] = {
      {"heli", &gm.helicopter, &gm.heliPlayerPos, &gm.heliWayPoints, &gm.heliCutscene, &gm.heliLevel, &gm.heliScene, &record.heliScene},
      {"boat", &gm.boat, &gm.boatPlayerPos, &gm.boatWayPoints, &gm.boatCutscene, &gm.boatLevel, &gm.boatScene, &record.boatScene},
      {"jeep", &gm.jeep, &gm.jeepPlayerPos, &gm.jeepWayPoints, &gm.jeepCutscene, &gm.jeepLevel, &gm.jeepScene, &record.jeepScene}};
  for (size_t i = 0; i < 3; ++i) {
    // Rides that no matching menu level uses may stay unconfigured.
    if (!usesRide[i]) continue;
    const Ride& r = rides[i];
    const std::string n = r.name;
    // The helicopter's field is spelled out while the boat's and jeep's equal the short name; the
    // other ride fields all start with the short name.
    if (!*r.vehicle) problem(n == "heli" ? "helicopter" : n, "is not set, but the map has " + n + " levels");
    if (!*r.seat) problem(n + "PlayerPos", "is not set: the player has no seat");
    if (r.route->size() < 2) problem(n + "WayPoints", "needs at least two waypoints for the ride to move");
    // Size and entries are tested separately: a route of three with the second unset passes the
    // size test and reports "boatWayPoints[1]".
    for (size_t w = 0; w < r.route->size(); ++w)
      if (!(*r.route)[w]) problem(Field(n + "WayPoints", w, ""), "is not set");
    if (!*r.cutscene) problem(n + "Cutscene", "is not set: the ride never starts");
    if (!r.level->levelToOpen) problem(n + "Level.levelToOpen", "is not set: the ride has no animals");
    else if (!r.level->levelToOpen->GetComponentInChildren<LevelBrief>(true))
      problem(n + "Level.levelToOpen", "\"" + r.level->levelToOpen->name() + "\" holds no LevelBrief: the ride has no brief");
    // The controller's ride scene gets no exemption for being empty, unlike the record's, since a
    // ride in use needs a scene.
    if (!InList(sceneList, *r.scene)) problem(n + "Scene", "\"" + *r.scene + "\" is not in scenes.json");
    // An empty record scene is no conflict; two names that differ are, even if both are in the
    // scene list.
    if (!r.recordScene->empty() && *r.recordScene != *r.scene)
      problem(n + "Scene", "is \"" + *r.scene + "\" but the map record's " + n + "Scene is \"" + *r.recordScene +
                               "\": the menu and the next-level flow would load different scenes");
  }
}

// False means that the map store failed to load, with the reason in `error` and `out` untouched.
// Problems found in the records still give true, so callers must look at `out` as well.
bool CheckSharedMapRecords(const std::vector<std::string>& sceneList, const std::string& root,
                           std::vector<ContentProblem>& out, std::string& error) {
  const MapStore& store = MapStore::Shared();
  if (!store.ok()) {
    error = store.error();
    return false;
  }
  CheckMapRecords(store.maps(), sceneList, root, out);
  return true;
}

// Needs a scene with a GameManager already loaded; without one it returns false and adds nothing.
// mapIndex must be a valid index into the shared store's maps, as it is used directly, and should
// be the map whose scene is loaded, since the record is compared with whichever controller is
// found.
bool CheckLoadedLevelController(platform::Engine& engine, int mapIndex, const std::vector<std::string>& sceneList,
                                std::vector<ContentProblem>& out) {
  const GameManager* gm = engine.scenes().FindObjectOfType<GameManager>(true);
  if (!gm) return false;
  CheckLevelController(*gm, mapIndex, *MapStore::Shared().maps()[static_cast<size_t>(mapIndex)], sceneList,
                       engine.content(), out);
  return true;
}

// Copies the running controller's remaining target count. Without a controller, enemiesLeft keeps
// the caller's value, so the result must be checked before using it.
bool RunningLevelTargetCount(int& enemiesLeft) {
  const GameManager* gm = GameManager::instance.Get();
  if (!gm) return false;
  enemiesLeft = gm->EnemiesLeft;
  return true;
}

}  // namespace game
