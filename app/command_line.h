#pragma once
// The executable's options, parsed without side effects so that bad arguments are reported before
// anything starts.
#include <cstdint>
#include <string>

namespace app {

// The largest window or screenshot side --size accepts (the window also keeps to what its GL context
// can draw, which may be less).
inline constexpr int kMaxWindowSide = 8192;

struct Options {
  bool help = false;
  bool headless = false;
  std::string dataDir;
  std::string contentDir;
  std::string scene;          // --scene NAME
  std::string start;          // --start MAP,MODE,LEVEL
  bool autoplay = false;
  bool all = false;
  bool checkContent = false;  // --check-content: check every scene, template, map record and level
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
  bool stats = false;         // --stats: the window prints its frame-time split at the end, headless its start-up
  int deviceMemoryMb = 0;     // --device-memory MB: the memory the device reports (0: the real figure)
  int levels = 0;             // --levels N: with --autoplay from the splash, end after N won levels (0: none)
};

// Parses argv into `out`; false with `error` set on a bad option or value: an unknown option, a missing
// or empty value, or a number outside its range (the message gives the range).
bool ParseCommandLine(int argc, char** argv, Options& out, std::string& error);
[[nodiscard]] const char* UsageText();

// What the GL context can draw, read once it exists (GL_MAX_VIEWPORT_DIMS, GL_MAX_RENDERBUFFER_SIZE).
struct DrawLimits {
  int maxViewportWidth = 0, maxViewportHeight = 0;
  int maxRenderbufferSize = 0;
};
// The --size check that needs the context: false with `error` set when the window (or, for a screenshot
// run, the offscreen picture) would be larger than the context can draw. Limits the driver did not
// report (0) are not held against the size.
bool CheckSizeAgainstContext(const Options& options, const DrawLimits& limits, std::string& error);

}  // namespace app
