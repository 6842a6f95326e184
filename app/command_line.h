#pragma once
// The executable's options, parsed without side effects so that bad arguments are reported before
// anything starts.
#include <cstdint>
#include <string>

namespace app {

struct Options {
  bool help = false;
  bool headless = false;
  std::string dataDir;
  std::string contentDir;
  std::string scene;          // --scene NAME
  std::string start;          // --start MAP,MODE,LEVEL
  bool autoplay = false;
  bool all = false;
  long long frames = -1;      // --frames N
  double seconds = -1.0;      // --seconds S (game time)
  double timeLimit = 600.0;   // --time-limit S: with --autoplay, game time before a level is stuck
  bool timeLimitGiven = false;
  uint64_t seed = 1;
  std::string ads = "fill";   // fill | nofill | fail | close, or NETWORK.FORMAT=OUTCOME items
  std::string script;         // --script FILE
  std::string screenshot;     // --screenshot FILE
  long long screenshotFrame = -1;
  int width = 1280, height = 720;
  bool verbose = false;
  bool stats = false;         // --stats: the window prints its frame-time split at the end
  int deviceMemoryMb = 0;     // --device-memory MB: the memory the device reports (0: the real figure)
  int levels = 0;             // --levels N: with --autoplay from the splash, end after N won levels (0: none)
};

// Parses argv into `out`; false with `error` set on a bad option or value.
bool ParseCommandLine(int argc, char** argv, Options& out, std::string& error);
[[nodiscard]] const char* UsageText();

}  // namespace app
