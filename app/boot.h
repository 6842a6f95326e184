#pragma once
// Boot: the one start-up sequence of every front end (the headless runner, the window, the bot, and any
// front end to come): the component classes registered, the engine made (and with it the services), the
// content's scene list read, and the first scene: a level started as the menu would start it, a scene
// by name, or the scene list's first. Each front end adds only what is its own (a window, sound, a
// script, the bot) between or after the steps.
//
// The steps never block except `Run`: a front end whose main loop must return to its host every frame
// (the browser) calls `Poll` once per loop until it leaves `Waiting`, and only then runs frames.
//
//   app::Boot boot(app::BootSettingsFrom(options));
//   if (!boot.Run(error)) ...;            // or: CreateEngine, own set-up, BeginFirstScene, Poll per loop
//   boot.engine().Frame(1.0f / 60.0f);
//
// This file and its .cpp are where the front end meets the game's own code: the rest of app/ sees only
// the engine layer. Besides the start-up itself they answer what other front-end parts ask of the game:
// the levels of the content (the bot, the content check) and the game's content rules (the content check).
// Relies on: the game's registration and level start, MapStore (the level list), the game's content rules
// (game/core/content_check.h). Never: runs a frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace app {

struct Options;

struct BootSettings {
  std::string dataDir;     // the data folder, already resolved; empty: everything stays in memory
  std::string contentDir;  // empty: the engine's default
  uint64_t seed = 1;
  std::string start;       // "MAP,MODE,LEVEL": that level, reached as from the menu
  std::string scene;       // else this scene by name; else the scene list's first
  int deviceMemoryMb = 0;  // the memory the device reports (0: the platform's own figure)
  std::string ads = "fill";  // how the simulated advertisements turn out (the --ads text)
};

// The settings the command line gives (the data folder resolved as the engine expects it).
[[nodiscard]] BootSettings BootSettingsFrom(const Options& options);

class Boot {
 public:
  enum class Stage { Created, Engine, Waiting, Ready, Failed };

  explicit Boot(BootSettings settings);
  ~Boot();
  Boot(const Boot&) = delete;
  Boot& operator=(const Boot&) = delete;

  // Registers the component classes, makes the engine (a fresh run: the game's advertising state that
  // outlives scenes starts over), sets how the simulated advertisements turn out and reads the scene
  // list. False with `error` set when the content cannot be read or the advertising outcomes are bad.
  bool CreateEngine(std::string& error);
  // Begins the first scene. A named scene, or the list's first, is loaded here; a level start first
  // waits for the services it needs (see Poll). False with `error` set when it cannot begin.
  bool BeginFirstScene(std::string& error);
  // One look, never blocking: Waiting while a level start waits for its services, then Ready (the
  // first scene is loaded) or Failed with `error` set.
  Stage Poll(std::string& error);
  // All the steps, waiting as needed (a millisecond's sleep between looks). True when the first scene
  // is loaded.
  bool Run(std::string& error);

  [[nodiscard]] Stage stage() const noexcept { return stage_; }
  [[nodiscard]] const BootSettings& settings() const noexcept { return settings_; }
  [[nodiscard]] bool hasEngine() const noexcept { return engine_ != nullptr; }
  [[nodiscard]] platform::Engine& engine() noexcept { return *engine_; }
  [[nodiscard]] const std::vector<std::string>& sceneList() const noexcept { return sceneList_; }

  // Ends the engine (and every scene object with it) before the Boot itself goes, for front ends whose
  // own parts hold handles into the scene and must go first.
  void ShutDown() noexcept;

 private:
  struct Pending;
  BootSettings settings_;
  Stage stage_ = Stage::Created;
  std::unique_ptr<platform::Engine> engine_;
  std::vector<std::string> sceneList_;
  std::unique_ptr<Pending> pending_;
};

// A level of the content, as the menu lists it, with the part of its analytics event names that names
// it (map name, "Mode", mode from 1, "Level", level from 1: "JungleMode1Level1").
struct LevelEntry {
  int map = 0, mode = 0, level = 0;
  std::string eventName;
};

// Every level of the engine's content, in menu order (maps, then modes, then levels). False with `error`
// set when the map records cannot be read.
bool ListContentLevels(platform::Engine& engine, std::vector<LevelEntry>& out, std::string& error);

// The game's content rules for `longshot --check-content` (app/content_check.h). Each problem is one line
// naming the file, the object and the field, added to `problems`.
// The map records, against one another and `boot`'s scene list. False, with `error` the records' reader's
// own message (a line per problem), when they cannot be read.
bool CheckContentMapRecords(Boot& boot, std::vector<std::string>& problems, std::string& error);
// With a level of map `map` loaded in `boot`: the map's level controller against its map record. False
// when the loaded scenes hold no level controller.
bool CheckContentLevelController(Boot& boot, int map, std::vector<std::string>& problems);
// The target count of the level running in the current engine; false when no level controller runs.
bool RunningLevelTargetCount(int& targets);

}  // namespace app
