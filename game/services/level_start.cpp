/*
 * Starts a level without the menu, either from a typed selection or from the stored progress on
 * the first map. On the typed path BeginLevelStart checks the selection, creates the services and
 * fills a PendingLevelStart; LevelStartReady waits for analytics; FinishLevelStart stores the
 * selection and loads the scene. The later steps rely on what the first put in that struct and do
 * not check it again. HandOverToFirstOpenLevel picks its own level, creates no services and does
 * not wait.
 */
#include "game/services/level_start.h"

#include <vector>

#include "game/core/constants.h"
#include "game/core/level_selection.h"
#include "game/core/map_store.h"
#include "game/services/ads_wrapper.h"
#include "game/services/app_open_ad_manager.h"
#include "game/core/pref_keys.h"
#include "game/core/pref_manager.h"
#include "game/services/debug_manager.h"
#include "game/services/fb_analytics.h"
#include "game/services/low_memory_device_handler.h"
#include "game/services/session_counter_per_day.h"
#include "game/services/petrel_manager.h"
#include "game/services/rewarded_interstital_manager.h"
#include "game/services/vireo_ads_manager.h"
#include "platform/core/log.h"
#include "platform/core/strings.h"
#include "platform/engine/engine.h"
#include "platform/scene/content_library.h"
#include "platform/services/platform_services.h"

namespace game {
namespace {

// Creates one service from its template unless the caller found it running, which makes booting
// repeatable without duplicates. `error` is written only on failure.
bool BootOne(bool running, const char* templateName, std::string& error) {
  if (running) return true;
  platform::ContentLibrary& content = platform::Engine::Current().content();
  // Tested separately from the copy, so the message can tell a missing template from one that
  // exists but fails to instantiate.
  if (!content.HasTemplate(templateName)) {
    error = "the boot template \"" + std::string(templateName) + "\" is missing from " + content.root() + "/templates";
    return false;
  }
  if (!content.Instantiate(platform::Prefab{templateName})) {
    error = "the boot template \"" + std::string(templateName) + "\" could not be copied (see the log)";
    return false;
  }
  return true;
}

// Builds the list for the refusal message: two maps named A and B give "0 A, 1 B".
std::string MapList(const std::vector<MapScripableObject*>& maps) {
  std::string s;
  for (size_t i = 0; i < maps.size(); ++i) s += (i ? ", " : "") + std::to_string(i) + " " + maps[i]->mapName;
  return s;
}

}  // namespace

// Stops at the first service that fails; those created before it stay, and a later call skips them
// because their Instance() is set.
bool BootPersistentServices(std::string& error) {
  if (!BootOne(Constants::Instance() != nullptr, "Constants", error)) return false;
  if (!BootOne(FbAnalytics::Instance() != nullptr, "FbAnalytics", error)) return false;
  if (!BootOne(SessionCounterPerDayV::Instance() != nullptr, "SessionCounterPerDayV", error)) return false;
  if (!BootOne(LowMemoryDeviceHandler::Instance() != nullptr, "LowMemoryDeviceHandler", error)) return false;
  // Instantiating a template does not prove that it carries the expected component. These two are
  // checked because the level start uses them afterwards, and StartLevelFromCommandLine
  // dereferences FbAnalytics without a test of its own.
  if (!Constants::Instance() || !FbAnalytics::Instance()) {
    error = "the boot templates do not carry Constants and FbAnalytics";
    return false;
  }
  // The advertising managers before the facade, which starts them.
  if (!BootOne(PetrelManager::Instance() != nullptr, "PetrelManager", error) ||
      !BootOne(RewardedInterstitalManager::Instance() != nullptr, "RewardedInterstitalManager", error) ||
      !BootOne(AppOpenAdManager::Instance() != nullptr, "AppOpenAdManager", error) ||
      !BootOne(VireoAdsManager::Instance() != nullptr, "VireoAdsManager", error) ||
      !BootOne(AdsWrapper::Instance() != nullptr, "AdsWrapper", error) ||
      !BootOne(RewardedAdsChecker::Instance() != nullptr, "RewardedAdsChecker", error))
    return false;
  return true;
}

// The checks go from the text to the map, the mode and the level, each relying on the one before
// it for a valid index. `out` is assigned only at the very end, so a refusal leaves the caller's
// struct as it was.
bool BeginLevelStart(const std::string& selection, PendingLevelStart& out, std::string& error) {
  const std::vector<std::string> parts = platform::Split(selection, ',');
  int map = 0, mode = 0, level = 0;
  // "0,2,5" gives map 0, mode 2, level 5. Spaces around the numbers are trimmed, so "0, 2, 5"
  // means the same; two or four parts are refused.
  if (parts.size() != 3 || !platform::ParseInt(platform::Trim(parts[0]), map) ||
      !platform::ParseInt(platform::Trim(parts[1]), mode) || !platform::ParseInt(platform::Trim(parts[2]), level)) {
    error = "--start expects MAP,MODE,LEVEL (three whole numbers), not \"" + selection + "\"";
    return false;
  }
  const std::string what = "--start " + selection + ": ";

  MapStore& store = MapStore::Shared();
  if (!store.ok()) {
    error = what + "the map records cannot be read: " + store.error();
    return false;
  }
  const std::vector<MapScripableObject*>& maps = store.maps();
  if (map < 0 || map >= static_cast<int>(maps.size())) {
    error = what + "there is no map " + std::to_string(map) + " (the maps are " + MapList(maps) + ")";
    return false;
  }
  const MapScripableObject& record = *maps[static_cast<size_t>(map)];
  if (mode < 0 || mode >= static_cast<int>(record.modes.size())) {
    error = what + "map " + std::to_string(map) + " (" + record.mapName + ") has no mode " + std::to_string(mode) +
            " (modes are 0 to " + std::to_string(record.modes.size() - 1) + ")";
    return false;
  }
  const size_t levels = record.modes[static_cast<size_t>(mode)].levelDescriptions.size();
  if (level < 0 || static_cast<size_t>(level) >= levels) {
    error = what + "mode " + std::to_string(mode) + " of map " + std::to_string(map) + " (" + record.mapName +
            ") has no level " + std::to_string(level) + " (it has " + std::to_string(levels) + " levels, 0 to " +
            std::to_string(levels - 1) + ")";
    return false;
  }

  if (!BootPersistentServices(error)) {
    error = what + error;
    return false;
  }
  // This check has to follow the boot, because choosing the scene name takes Constants, which may
  // not exist earlier.
  const std::string scene = SceneForLevel(mode, level, record, Constants::Instance());
  if (scene.empty() || platform::Engine::Current().scenes().BuildIndexOf(scene) < 0) {
    error = what + "the level's scene \"" + scene + "\" is not in the scene list";
    return false;
  }
  // Starting from a fresh struct also clears waitOver, so a reused one does not skip the wait for
  // analytics.
  out = PendingLevelStart{};
  out.map = map;
  out.mode = mode;
  out.level = level;
  out.scene = scene;
  out.what = what;
  return true;
}

// A wait that runs out counts as over, just like an answer, so missing analytics delays a level
// but does not block it. Without platform services there is nothing to wait for and no warning.
// Setting waitOver lets further calls return at once.
bool LevelStartReady(PendingLevelStart& pending) {
  if (pending.waitOver) return true;
  // As the splash scene does before its first event: wait for the analytics answer (handed to this, the
  // main thread), but never for ever. No frame has run yet, so the services' time runs on by itself,
  // from one answer to the next, without waiting on the wall clock.
  if (platform::PlatformServices::HasCurrent() &&
      !platform::PlatformServices::Current().RunWithoutFrames(kLevelStartAnalyticsWaitSeconds, [] {
        return FbAnalytics::Instance() && FbAnalytics::Instance()->checkFinished();
      }))
    platform::LogWarning("level start: analytics did not answer within %.0f s; the level starts without it",
                         kLevelStartAnalyticsWaitSeconds);
  pending.waitOver = true;
  return true;
}

// Needs a struct filled by a successful BeginLevelStart: the map index is used here without a
// range check.
bool FinishLevelStart(const PendingLevelStart& pending, std::string& error) {
  const MapStore& store = MapStore::Shared();
  const MapScripableObject& record = *store.maps()[static_cast<size_t>(pending.map)];
  // Stored before the load, so anything in the new scene that reads the selection as it wakes
  // finds this level.
  StoreLevelSelection(pending.map, pending.mode, pending.level, record, Constants::Instance());
  platform::SceneManager& scenes = platform::Engine::Current().scenes();
  if (!scenes.LoadSceneNow(pending.scene)) {
    error = pending.what + scenes.lastLoadError();
    return false;
  }
  return true;
}

bool StartLevelFromCommandLine(const std::string& selection, std::string& error) {
  PendingLevelStart pending;
  if (!BeginLevelStart(selection, pending, error)) return false;
  // The answer may already be there, for instance when the facade was running before this call or
  // no services exist; the wait is skipped then.
  if (FbAnalytics::Instance()->checkFinished()) pending.waitOver = true;
  while (!LevelStartReady(pending)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return FinishLevelStart(pending, error);
}

// Falls back to the nearest usable mode and level where it can, and refuses only when nothing is
// left to choose. The selection is written after the last refusal, so a failed check leaves the
// stored one untouched.
bool HandOverToFirstOpenLevel(std::string& error) {
  MapStore& store = MapStore::Shared();
  if (!store.ok()) {
    error = "the map records cannot be read: " + store.error();
    return false;
  }
  if (store.maps().empty()) {
    error = "the content has no maps";
    return false;
  }
  const MapScripableObject& record = *store.maps().front();
  int mode = kFirstMenuMode;
  // A map with two modes gets mode 1 instead of 2. A map with none gives -1, which the next test
  // refuses before it is used as an index.
  if (mode >= static_cast<int>(record.modes.size())) mode = static_cast<int>(record.modes.size()) - 1;
  if (mode < 0 || record.modes[static_cast<size_t>(mode)].levelDescriptions.empty()) {
    error = "the first map (" + record.mapName + ") has no levels in mode " + std::to_string(mode);
    return false;
  }
  const int count = static_cast<int>(record.modes[static_cast<size_t>(mode)].levelDescriptions.size());
  // The progress is read for the mode actually chosen, which may be lower than the menu's first
  // mode.
  int level = PrefManager::LoadInt(pref_keys::UnlockedLevelMap(0, mode), 0);
  if (level < 0) level = 0;
  // Stored progress can point past the last level: with 10 levels, a stored 10 becomes 9. The
  // count is at least 1 here, since an empty mode was refused above, so the result is a valid
  // index.
  if (level >= count) level = count - 1;
  const std::string scene = SceneForLevel(mode, level, record, Constants::Instance());
  platform::SceneManager& scenes = platform::Engine::Current().scenes();
  if (scene.empty() || scenes.BuildIndexOf(scene) < 0) {
    error = "the scene \"" + scene + "\" of map 0, mode " + std::to_string(mode) + ", level " + std::to_string(level) +
            " is not in the scene list";
    return false;
  }
  StoreLevelSelection(0, mode, level, record, Constants::Instance());
  DebugManager::CustomLog("splash: no menu scene; handing over to level 0," + std::to_string(mode) + "," +
                          std::to_string(level));
  return scenes.LoadScene(scene);
}

}  // namespace game
