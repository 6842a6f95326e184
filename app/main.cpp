// longshot: the executable. Parses the command line, then runs the game headless or in a window.
#include <cstdio>

#include "app/command_line.h"
#include "app/content_check.h"
#include "app/headless_runner.h"
#include "platform/core/log.h"
#ifdef LONGSHOT_WINDOW
#include "app/window/window_app.h"
#endif

int main(int argc, char** argv) {
  app::Options options;
  std::string error;
  if (!app::ParseCommandLine(argc, argv, options, error)) {
    // One line that says what is wrong; the whole usage text would bury it.
    const bool pointsToHelp = error.find("--help") != std::string::npos;
    std::fprintf(stderr, "longshot: %s%s\n", error.c_str(), pointsToHelp ? "" : " (see --help)");
    return 2;
  }
  if (options.help) {
    std::fputs(app::UsageText(), stdout);
    return 0;
  }
  platform::SetLogVerbose(options.verbose);
  if (options.checkContent) return app::RunContentCheck(options);
  if (options.headless) return app::RunHeadless(options);

#ifdef LONGSHOT_WINDOW
  // Initialise; then, once per frame, update (input, game logic, physics) and draw; then shut down.
  app::WindowApp game;
  if (game.Init(options)) {
    while (game.Running()) {
      game.Update();
      game.Draw();
    }
  }
  return game.Shutdown();
#else
  std::fprintf(stderr, "longshot: this build has no window (LONGSHOT_WINDOW is off); use --headless\n");
  return 2;
#endif
}
