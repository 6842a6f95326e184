// longshot: the executable. Parses the command line, then runs the game headless or in a window.
#include <cstdio>

#include "app/command_line.h"
#include "app/headless_runner.h"
#include "platform/core/log.h"

int main(int argc, char** argv) {
  app::Options options;
  std::string error;
  if (!app::ParseCommandLine(argc, argv, options, error)) {
    std::fprintf(stderr, "longshot: %s\n%s", error.c_str(), app::UsageText());
    return 2;
  }
  if (options.help) {
    std::fputs(app::UsageText(), stdout);
    return 0;
  }
  platform::SetLogVerbose(options.verbose);
  if (options.headless) return app::RunHeadless(options);
  std::fprintf(stderr, "longshot: the game window is not built yet; use --headless\n");
  return 2;
}
