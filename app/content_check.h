#pragma once
// `longshot --check-content`: reads the whole content as the game would and starts every level, so that
// a slip in a scene, a template or a map record shows before a player meets it. It loads every scene of
// the scene list and every template file, reads the map records and checks them against each other and
// against each map's level controller (game/core/content_check.h), then starts every level of the menu
// headless, as the menu would, and runs it for a few seconds of game time: the level must set up (its
// "LevelStart" event), have something to shoot and say nothing in the error log.
// Every problem is one line on stdout naming the file, the object and the field; the exit status is 2
// when there is any, else 0 after one summary line.
// Relies on: Boot (one engine per scene, template batch and level; the game's content rules and its level
// list are reached through app/boot.h, like everything of the game), the content library. Never: writes to
// the content or keeps any progress (the data folder stays in memory).
#include <string>
#include <vector>

namespace app {

struct Options;

// Seconds of game time each level runs for.
inline constexpr double kContentCheckSeconds = 3.0;

// The problems, one line each (empty when the content is sound); false only when the check itself could
// not start (`error` set), e.g. when the content folder has no scene list.
bool CheckContent(const std::string& contentDir, std::vector<std::string>& problems, int& levelsStarted,
                  std::string& error);

// The command: prints the lines and a summary; 0 clean, 2 with problems or when it could not run.
int RunContentCheck(const Options& options);

}  // namespace app
