/*
 * Takes a set of start-up settings to an engine with its first scene loaded, one stage at a time.
 * CreateEngine leads from Created to Engine, BeginFirstScene from there to Ready for a plain scene
 * or to Waiting for a level, and Poll from Waiting to Ready; a step that goes wrong leaves the
 * stage at Failed. The stage is what the steps share, so calls out of order are refused with a
 * message instead of touching an engine that is not there. The functions after the class pass
 * questions about levels and content rules to the game's code and turn the answers into plain
 * strings and structs.
 */
#include "app/boot.h"

#include <chrono>
#include <thread>

#include "app/command_line.h"
#include "game/core/content_check.h"
#include "game/core/map_store.h"
#include "game/core/process_state.h"
#include "game/register_components.h"
#include "game/services/ad_support.h"
#include "game/services/level_start.h"
#include "platform/engine/engine.h"
#include "platform/prefs/data_dir.h"
#include "platform/scene/content_library.h"
#include "platform/services/platform_services.h"

namespace app {

namespace {

void AddProblemLines(const std::vector<game::ContentProblem>& found, std::vector<std::string>& problems) {
  for (const game::ContentProblem& p : found) problems.push_back(p.Line());
}

}  // namespace

// Defined here so that the header needs no game type. The unique_ptr to it can be destroyed only
// where the type is complete, which is why the destructor is in this file too.
struct Boot::Pending {
  game::PendingLevelStart level;
};

BootSettings BootSettingsFrom(const Options& options) {
  BootSettings s;
  s.dataDir = platform::ResolveDataDir(options.dataDir);
  s.contentDir = options.contentDir;
  s.seed = options.seed;
  s.start = options.start;
  s.scene = options.scene;
  s.deviceMemoryMb = options.deviceMemoryMb;
  s.ads = options.ads;
  return s;
}

Boot::Boot(BootSettings settings) : settings_(std::move(settings)) {}

Boot::~Boot() { ShutDown(); }

// May run more than once: the destructor calls it again after an explicit call, and resetting an
// empty pointer does nothing.
void Boot::ShutDown() noexcept {
  pending_.reset();
  engine_.reset();
}

bool Boot::CreateEngine(std::string& error) {
  // A repeated call keeps the engine there is and reads nothing again. Whether the first call
  // succeeded is told by the stage, which BeginFirstScene checks.
  if (engine_) return true;
  game::RegisterGameComponents();  // idempotent: the engine's classes and the game's
  platform::EngineConfig config;
  config.dataDir = settings_.dataDir;
  config.contentDir = settings_.contentDir;
  config.seed = settings_.seed;
  // Each Boot is a start of the game afresh: what the game keeps in memory for the length of a run (the
  // progress store's caches, the map records' marks of levels won in the run, ...) starts as a fresh
  // start has it, so a second Boot in one process (the bot's one engine per level) sees only what its
  // data folder holds.
  game::ResetProcessState();
  game::ResetAdProcessState();
  engine_ = std::make_unique<platform::Engine>(config);
  // Set before any scene is loaded, so scene code that asks for the device's memory meets the
  // chosen figure from the start.
  engine_->services().device().SetSystemMemoryOverride(settings_.deviceMemoryMb);
  stage_ = Stage::Engine;
  if (!engine_->services().ads().Configure(settings_.ads, error)) {
    stage_ = Stage::Failed;
    return false;
  }
  sceneList_.clear();
  if (!engine_->content().LoadSceneList(sceneList_, &error)) {
    stage_ = Stage::Failed;
    return false;
  }
  engine_->scenes().SetSceneList(sceneList_);
  return true;
}

bool Boot::BeginFirstScene(std::string& error) {
  // Both outcomes below leave the Engine stage, so the first scene can be begun once per Boot.
  if (stage_ != Stage::Engine) {
    if (stage_ == Stage::Created) error = "the engine is not made yet";
    else if (stage_ == Stage::Failed) error = "the start-up failed before";
    else error = "the first scene is already begun";
    return false;
  }
  auto fail = [&] {
    stage_ = Stage::Failed;
    return false;
  };
  // A level selection wins over a scene name: with both set, `scene` is not looked at.
  if (!settings_.start.empty()) {
    // A level, reached as the menu would reach it (the splash scene's services, the selection written).
    pending_ = std::make_unique<Pending>();
    if (!game::BeginLevelStart(settings_.start, pending_->level, error)) return fail();
    stage_ = Stage::Waiting;
    return true;
  }
  // The named scene if there is one, else the head of the list: no name and a list of "A", "B"
  // gives "A". An empty list gives an empty string, caught below.
  const std::string first = settings_.scene.empty() ? (sceneList_.empty() ? "" : sceneList_.front()) : settings_.scene;
  if (first.empty()) {
    error = "the scene list is empty";
    return fail();
  }
  if (!engine_->scenes().LoadSceneNow(first)) {
    error = engine_->scenes().lastLoadError();
    return fail();
  }
  stage_ = Stage::Ready;
  return true;
}

Boot::Stage Boot::Poll(std::string& error) {
  // Outside Waiting this reports the stage and leaves `error` alone, so a loop may go on calling
  // it after the start is over.
  if (stage_ != Stage::Waiting) return stage_;
  if (!game::LevelStartReady(pending_->level)) return stage_;
  const bool loaded = game::FinishLevelStart(pending_->level, error);
  // The stage leaves Waiting right after this, so the level start is finished once and its state
  // is not needed again.
  pending_.reset();
  stage_ = loaded ? Stage::Ready : Stage::Failed;
  return stage_;
}

// For a plain scene the stage is already Ready when the loop is reached, so the first Poll ends it
// without a sleep.
bool Boot::Run(std::string& error) {
  if (!CreateEngine(error) || !BeginFirstScene(error)) return false;
  while (Poll(error) == Stage::Waiting) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return stage_ == Stage::Ready;
}

bool ListContentLevels(platform::Engine& engine, std::vector<LevelEntry>& out, std::string& error) {
  (void)engine;  // the records are the engine's content, read once per process
  // Cleared before the store is checked, so a failed call leaves an empty list, not an older one.
  out.clear();
  game::MapStore& store = game::MapStore::Shared();
  if (!store.ok()) {
    error = "the map records cannot be read: " + store.error();
    return false;
  }
  const std::vector<game::MapScripableObject*>& maps = store.maps();
  // Indexes are stored from 0 but named from 1: mode index 0 and level index 2 of a map named
  // "Jungle" give "JungleMode1Level3". The bot looks levels up by this name, so it has to match
  // the analytics events to the letter.
  for (size_t m = 0; m < maps.size(); ++m)
    for (size_t mode = 0; mode < maps[m]->modes.size(); ++mode)
      for (size_t level = 0; level < maps[m]->modes[mode].levelDescriptions.size(); ++level)
        out.push_back({static_cast<int>(m), static_cast<int>(mode), static_cast<int>(level),
                       maps[m]->mapName + "Mode" + std::to_string(mode + 1) + "Level" + std::to_string(level + 1)});
  return true;
}

// Problems are added behind those already in the list, so one list can gather several checks. When
// the records cannot be read, it is left as it was.
bool CheckContentMapRecords(Boot& boot, std::vector<std::string>& problems, std::string& error) {
  std::vector<game::ContentProblem> found;
  if (!game::CheckSharedMapRecords(boot.sceneList(), boot.engine().content().root(), found, error)) return false;
  AddProblemLines(found, problems);
  return true;
}

bool CheckContentLevelController(Boot& boot, int map, std::vector<std::string>& problems) {
  std::vector<game::ContentProblem> found;
  if (!game::CheckLoadedLevelController(boot.engine(), map, boot.sceneList(), found)) return false;
  AddProblemLines(found, problems);
  return true;
}

bool RunningLevelTargetCount(int& targets) { return game::RunningLevelTargetCount(targets); }

}  // namespace app
