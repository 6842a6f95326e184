#pragma once
// Starting a level straight from the command line (`--start MAP,MODE,LEVEL`), as the game would reach it
// through the splash scene and the menu, without the cutscene or the menu: the persistent services of the
// splash scene are created (scene-name constants, the analytics facade, the ad network managers, the ad
// facade and the rewarded checker, from content/templates/), the
// analytics dependency check is waited for, the selection is written exactly as the menu's level start
// writes it, and the level's scene is loaded. All of this happens before the first frame, so a headless run
// starts its level at the same frame however fast the machine is. A selection outside the content is
// refused with a message naming what is wrong, before anything is created or written.
// Relies on: MapStore, the templates "Constants" and "FbAnalytics", the engine's scene list (set before the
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

// `selection` is "MAP,MODE,LEVEL" (whole numbers: map index, mode number 0..2, level index). True when the
// level's scene is loaded; false with `error` set otherwise (the runner exits with status 2).
bool StartLevelFromCommandLine(const std::string& selection, std::string& error);

}  // namespace game
