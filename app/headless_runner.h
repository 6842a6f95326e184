#pragma once
// The headless runner: the game without a window, stepping fixed 1/60 s frames as fast as the CPU
// allows, for tests, the bot and benchmarks. Prints one summary line at the end. With --autoplay the bot
// plays the chosen level or every level instead (app/bot/autoplay.h: a line per level, then a summary).
#include "app/command_line.h"

namespace app {

// Exit status: 0 fine, 1 the run went wrong (a stuck or lost level), 2 bad arguments or content.
int RunHeadless(const Options& options);

}  // namespace app
