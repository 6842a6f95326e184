#include "app/command_line.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/core/strings.h"
#include "platform/services/ad_network.h"

namespace app {

const char* UsageText() {
  return "usage: longshot [options]\n"
         "  (no options)                  open the game window on the splash scene\n"
         "  --headless                    no window; fixed 1/60 s frames as fast as the CPU allows\n"
         "  --data-dir DIR                preferences, analytics log and screenshots go here\n"
         "  --content-dir DIR             where the game's content files are (default: ./content)\n"
         "  --scene NAME                  load this scene of the scene list first\n"
         "  --start MAP,MODE,LEVEL        start that level as the menu would\n"
         "  --autoplay                    the bot plays as a player would: from the splash scene (consent,\n"
         "                                daily reward, intro) on into the levels, or the --start level\n"
         "  --levels N                    with --autoplay from the splash: end after N won levels\n"
         "  --all                         with --autoplay: play every level of the content in turn\n"
         "  --frames N | --seconds S      stop after N frames or S seconds of game time\n"
         "  --time-limit S                with --autoplay: seconds of game time a level may take before it\n"
         "                                counts as stuck (default 600)\n"
         "  --seed N                      the run's random seed (default 1)\n"
         "  --device-memory MB            act as a device with this much memory (low-memory settings)\n"
         "  --ads fill|nofill|fail|close  how simulated advertisements turn out: one outcome for all, or a\n"
         "                                list such as fill,primary.rewarded=nofill (NETWORK primary or\n"
         "                                secondary; FORMAT banner, interstitial, rewarded,\n"
         "                                rewardedinterstitial or appopen)\n"
         "  --script FILE                 scripted input (taps, drags, holds, keys at given frames)\n"
         "  --screenshot FILE --at FRAME  save that frame as a PNG and exit (window builds)\n"
         "  --size WxH                    window or screenshot size (default 1280x720)\n"
         "  --stats                       (window) measure and print the frame-time split at the end\n"
         "  --verbose                     print the debug log\n"
         "  --help                        this text\n";
}

bool ParseCommandLine(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        error = std::string(a) + " needs " + what;
        return nullptr;
      }
      return argv[++i];
    };
    auto number = [&](const char* what, long long& out) {
      const char* v = value(what);
      if (!v) return false;
      char* end = nullptr;
      errno = 0;
      long long n = std::strtoll(v, &end, 10);
      if (!*v || *end || n < 0 || errno == ERANGE) {
        error = std::string(a) + ": \"" + v + "\" is not a whole number";
        return false;
      }
      out = n;
      return true;
    };
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--headless") o.headless = true;
    else if (a == "--autoplay") o.autoplay = true;
    else if (a == "--all") o.all = true;
    else if (a == "--verbose") o.verbose = true;
    else if (a == "--stats") o.stats = true;
    else if (a == "--data-dir") { const char* v = value("a folder"); if (!v) return false; o.dataDir = v; }
    else if (a == "--content-dir") { const char* v = value("a folder"); if (!v) return false; o.contentDir = v; }
    else if (a == "--scene") { const char* v = value("a scene name"); if (!v) return false; o.scene = v; }
    else if (a == "--start") { const char* v = value("MAP,MODE,LEVEL"); if (!v) return false; o.start = v; }
    else if (a == "--script") { const char* v = value("a file"); if (!v) return false; o.script = v; }
    else if (a == "--screenshot") { const char* v = value("a file"); if (!v) return false; o.screenshot = v; }
    else if (a == "--frames") { if (!number("a frame count", o.frames)) return false; }
    else if (a == "--at") { if (!number("a frame number", o.screenshotFrame)) return false; }
    else if (a == "--device-memory") {
      long long mb = 0;
      if (!number("megabytes", mb)) return false;
      if (mb < 1 || mb > 1048576) { error = "--device-memory: give the megabytes from 1 to 1048576"; return false; }
      o.deviceMemoryMb = static_cast<int>(mb);
    } else if (a == "--levels") {
      long long n = 0;
      if (!number("a number of levels", n)) return false;
      if (n < 1 || n > 100000) { error = "--levels: give a number of levels from 1 to 100000"; return false; }
      o.levels = static_cast<int>(n);
    }
    else if (a == "--seed") { long long s; if (!number("a seed", s)) return false; o.seed = static_cast<uint64_t>(s); }
    else if (a == "--seconds") {
      const char* v = value("a number of seconds");
      if (!v) return false;
      float s = 0;
      if (!platform::ParseFloat(v, s) || !std::isfinite(s) || s < 0) { error = std::string("--seconds: \"") + v + "\" is not a number of seconds"; return false; }
      o.seconds = s;
    } else if (a == "--time-limit") {
      const char* v = value("a number of seconds");
      if (!v) return false;
      float s = 0;
      if (!platform::ParseFloat(v, s) || !std::isfinite(s) || s <= 0) { error = std::string("--time-limit: \"") + v + "\" is not a number of seconds above 0"; return false; }
      o.timeLimit = s;
      o.timeLimitGiven = true;
    } else if (a == "--ads") {
      const char* v = value("fill, nofill, fail or close, or NETWORK.FORMAT=OUTCOME,...");
      if (!v) return false;
      platform::AdOutcomes outcomes;
      if (!platform::AdOutcomes::Parse(v, outcomes, error)) return false;
      o.ads = v;
    } else if (a == "--size") {
      const char* v = value("WxH");
      if (!v) return false;
      auto parts = platform::Split(v, 'x');
      int w = 0, h = 0;
      if (parts.size() != 2 || !platform::ParseInt(parts[0], w) || !platform::ParseInt(parts[1], h) || w < 16 || h < 16) {
        error = std::string("--size: \"") + v + "\" is not WIDTHxHEIGHT";
        return false;
      }
      o.width = w;
      o.height = h;
    } else {
      error = "unknown option " + std::string(a) + " (see --help)";
      return false;
    }
  }
  if (o.all && !o.autoplay) { error = "--all needs --autoplay"; return false; }
  if (o.levels > 0 && !o.autoplay) { error = "--levels needs --autoplay"; return false; }
  if (o.timeLimitGiven && !o.autoplay) { error = "--time-limit needs --autoplay"; return false; }
  if (o.autoplay) {
    // The bot plays each level to its end: it needs to know which, and nothing else may end the run.
    if (o.all && !o.start.empty()) { error = "--autoplay takes --start MAP,MODE,LEVEL or --all, not both"; return false; }
    if (o.levels > 0 && (o.all || !o.start.empty())) { error = "--levels counts the levels played on from the splash; it cannot go with --start or --all"; return false; }
    if (!o.scene.empty()) { error = "--autoplay starts levels itself; --scene cannot go with it"; return false; }
    if (o.frames >= 0 || o.seconds >= 0) { error = "--autoplay plays each level to its end; limit it with --time-limit S"; return false; }
  }
  if (!o.screenshot.empty() && o.screenshotFrame < 0) { error = "--screenshot needs --at FRAME"; return false; }
  return true;
}

}  // namespace app
