#pragma once
// Starting a level straight from the command line (`--start MAP,MODE,LEVEL`), as the game would reach it
// through the splash scene and the menu, without the cutscene or the menu: the persistent services of the
// splash scene are created (scene-name constants, the analytics facade, the launch counter, the
// low-memory handler, the ad network managers, the ad facade and the rewarded checker, from
// content/templates/), the
// analytics dependency check is waited for, the selection is written exactly as the menu's level start
// writes it, and the level's scene is loaded. All of this happens before the first frame, so a headless run
// starts its level at the same frame however fast the machine is. A selection outside the content is
// refused with a message naming what is wrong, before anything is created or written.
// Relies on: MapStore, the templates "Constants", "FbAnalytics", "SessionCounterPerDayV" and
// "LowMemoryDeviceHandler", the engine's scene list (set before the
// call), PlatformServices (its time runs on without frames while waiting, and its answers are handed to the
// main thread here). Never: touches
// the store for a selection it refused.
#include <string>

namespace game {

// Seconds of the services' own time the start waits for the analytics answer before it goes on without it.
inline constexpr double kLevelStartAnalyticsWaitSeconds = 10.0;

// Creates the persistent services the splash scene holds, each unless one is already running. False with
// `error` set when a template is missing or bad.
bool BootPersistentServices(std::string& error);

// A level start in three steps, for a front end whose main loop must never block (the web build): Begin
// checks the selection and creates the services; Ready says whether the analytics answer came (or the wait
// is over), draining the services' queue on this, the main thread; Finish writes the selection and loads
// the level's scene.
struct PendingLevelStart {
  int map = 0, mode = 0, level = 0;
  std::string scene;     // the level's scene
  std::string what;      // "--start MAP,MODE,LEVEL: ", the head of every message
  bool waitOver = false;  // the analytics answer came, or its wait ran out
};

// `selection` is "MAP,MODE,LEVEL" (whole numbers: map index, mode number 0..2, level index). False with
// `error` set when it is refused or the services cannot be created.
bool BeginLevelStart(const std::string& selection, PendingLevelStart& out, std::string& error);
// Lets the services' time run on to the analytics answer (no wall-clock wait): true once the level may load.
bool LevelStartReady(PendingLevelStart& pending);
// True when the level's scene is loaded; false with `error` set otherwise.
bool FinishLevelStart(const PendingLevelStart& pending, std::string& error);

// The three steps at once, sleeping a millisecond between looks. True when the level's scene is loaded;
// false with `error` set otherwise (the runner exits with status 2).
bool StartLevelFromCommandLine(const std::string& selection, std::string& error);

// The menu opens on mode 2 of the first map; without a menu the splash hands over to that mode's newest
// open level ("UnlockedLevelMap0Mode2", read as the menu reads it, 0 in a fresh install): the selection
// is written as the menu's level start writes it and the level's scene load is queued. False with
// `error` set when the content has no such level or its scene is not in the scene list.
bool HandOverToFirstOpenLevel(std::string& error);
inline constexpr int kFirstMenuMode = 2;

}  // namespace game
