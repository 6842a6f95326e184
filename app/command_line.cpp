/*
 * Turns the argument list into an Options record in one pass from left to right, then checks the
 * finished record for options that cannot go together. Each value is range-checked as text or in a
 * wide type before it is narrowed, and the first problem ends the parse with a message and false.
 * The size check against the GL context stands apart, because the limits it compares with are
 * known only once a context exists.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "platform/core/strings.h"
#include "platform/services/ad_network.h"

namespace app {

// One literal, joined from its pieces at compile time, so the pointer stays valid for the whole
// run. The text is kept by hand: a new option in ParseCommandLine needs its line here, and the
// defaults it quotes (600 seconds, seed 1, 1280x720) repeat the initial values in Options.
const char* UsageText() {
  return "usage: longshot [options]\n"
         "  (no options)                  open the game window on the splash scene\n"
         "  --headless                    no window; fixed 1/60 s frames as fast as the CPU allows\n"
         "  --data-dir DIR                preferences, analytics log and screenshots go here\n"
         "  --content-dir DIR             where the game's content files are (default: ./content, else\n"
         "                                the content folder beside the game or above it)\n"
         "  --scene NAME                  load this scene of the scene list first\n"
         "  --start MAP,MODE,LEVEL        start that level as the menu would\n"
         "  --autoplay                    the bot plays as a player would: from the splash scene (consent,\n"
         "                                daily reward, intro) on into the levels, or the --start level\n"
         "  --levels N                    with --autoplay from the splash: end after N won levels (default: once\n"
         "                                every level the menu opens has been won once)\n"
         "  --all                         with --autoplay: play every level of the content in turn\n"
         "  --check-content               load every scene, template and map record, start every level for a\n"
         "                                few seconds headless; one line per problem, exit 2 when any\n"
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
         "  --stats                       measure and print the frame-time split at the end (window), or the\n"
         "                                start-up times (headless)\n"
         "  --verbose                     print the debug log\n"
         "  --help                        this text\n";
}

namespace {

// What the numeric options accept. Anything outside is refused with the range before it is converted, so
// no later cast (seconds to frames, a float to a 64-bit count) can overflow.
constexpr long long kMaxFrames = 1'000'000'000;  // about 193 days of 60 frames a second
// At 60 frames a second this is 600,000,000 frames, which stays below kMaxFrames and also fits a
// 32-bit int.
constexpr double kMaxSeconds = 10'000'000.0;     // about 116 days of game time
// Window and screenshot sides. The window front end also refuses what its GL context cannot hold.
constexpr unsigned kMinSide = 16;

// A whole number from 0 to hi, written in plain decimal digits (no sign, no spaces, no exponent).
bool ParseWhole(const char* text, unsigned long long hi, unsigned long long& out) {
  // Without this test an empty text would pass as 0: strtoull would convert nothing and leave end
  // on the terminator. The --size branch can hand over an empty part.
  if (*text == '\0') return false;
  // strtoull alone is too lenient: it skips leading spaces and takes a sign, so "-1" would come
  // back as the largest unsigned value instead of an error.
  for (const char* c = text; *c; ++c)
    if (*c < '0' || *c > '9') return false;
  // strtoull sets errno on overflow but does not clear it on success, so a value left by an
  // earlier call would look like a failure here.
  errno = 0;
  char* end = nullptr;
  const unsigned long long n = std::strtoull(text, &end, 10);
  // The ERANGE test matters when hi is the largest 64-bit number, as for --seed. For
  // 18446744073709551616 strtoull returns exactly that maximum, so n > hi alone would let it
  // through. out is written only on success.
  if (errno == ERANGE || *end != '\0' || n > hi) return false;
  out = n;
  return true;
}

// A finite number of seconds (strtod's forms, but no infinities or NaNs) from lo (included or not) to hi.
bool ParseSeconds(const char* text, double lo, bool loIncluded, double hi, double& out) {
  const std::string_view t = text;
  // strtod skips leading whitespace and turns an empty text into 0 without complaint, so both are
  // refused before it runs.
  if (t.empty() || t.find_first_of(" \t\r\n") != std::string_view::npos) return false;
  errno = 0;
  char* end = nullptr;
  const double d = std::strtod(text, &end);
  // The test on end refuses trailing text such as "5s". "1e3" is accepted as 1000, while "inf" and
  // "1e999" end as infinity and are refused. NaN needs isfinite, since each comparison with it is
  // false. With loIncluded false, a value equal to lo is refused too.
  if (*end != '\0' || !std::isfinite(d) || d > hi || d < lo || (!loIncluded && d == lo)) return false;
  out = d;
  return true;
}

}  // namespace

// Values go straight into o as they are read, so after a false return o may hold the options that
// came before the bad one. When an option is repeated the last one wins, while a flag once set
// stays set. --help does not end the pass: a bad option after it still makes the parse fail.
bool ParseCommandLine(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // The value after an option. An empty one is never meant (an unset shell variable, a stray pair of
    // quotes) and would quietly fall back to a default, so it is an error too.
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        error = std::string(a) + " needs " + what;
        return nullptr;
      }
      // The lambda holds the loop's own index by reference, so this step also makes the loop skip
      // the value. Calling value twice for one option would consume two words.
      const char* v = argv[++i];
      if (*v == '\0') {
        error = std::string(a) + " needs " + what + ", not an empty value";
        return nullptr;
      }
      return v;
    };
    auto text = [&](const char* what, std::string& out) {
      const char* v = value(what);
      if (!v) return false;
      out = v;
      return true;
    };
    auto number = [&](const char* what, long long& out) {
      const char* v = value(what);
      if (!v) return false;
      unsigned long long n = 0;
      // kMaxFrames bounds every option read through this lambda, not just the frame counts, which
      // keeps the cast to long long below in range. Options with a narrower range, such as
      // --levels, test it again afterwards.
      if (!ParseWhole(v, static_cast<unsigned long long>(kMaxFrames), n)) {
        error = std::string(a) + ": \"" + v + "\" is not a whole number from 0 to " + std::to_string(kMaxFrames);
        return false;
      }
      out = static_cast<long long>(n);
      return true;
    };
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--headless") o.headless = true;
    else if (a == "--autoplay") o.autoplay = true;
    else if (a == "--all") o.all = true;
    else if (a == "--check-content") o.checkContent = true;
    else if (a == "--verbose") o.verbose = true;
    else if (a == "--stats") o.stats = true;
    else if (a == "--data-dir") { if (!text("a folder", o.dataDir)) return false; }
    else if (a == "--content-dir") { if (!text("a folder", o.contentDir)) return false; }
    else if (a == "--scene") { if (!text("a scene name", o.scene)) return false; }
    else if (a == "--start") { if (!text("MAP,MODE,LEVEL", o.start)) return false; }
    else if (a == "--script") { if (!text("a file", o.script)) return false; }
    else if (a == "--screenshot") { if (!text("a file", o.screenshot)) return false; }
    else if (a == "--frames") { if (!number("a frame count", o.frames)) return false; }
    else if (a == "--at") { if (!number("a frame number", o.screenshotFrame)) return false; }
    else if (a == "--device-memory") {
      long long mb = 0;
      if (!number("megabytes", mb)) return false;
      // 0 is refused because Options uses it for the real memory figure. The upper bound makes the
      // cast to int exact.
      if (mb < 1 || mb > 1048576) { error = "--device-memory: give the megabytes from 1 to 1048576"; return false; }
      o.deviceMemoryMb = static_cast<int>(mb);
    } else if (a == "--levels") {
      long long n = 0;
      if (!number("a number of levels", n)) return false;
      // 0 is what Options holds when no count was given, so it cannot be asked for by hand.
      if (n < 1 || n > 100000) { error = "--levels: give a number of levels from 1 to 100000"; return false; }
      o.levels = static_cast<int>(n);
    } else if (a == "--seed") {
      const char* v = value("a seed");
      if (!v) return false;
      unsigned long long n = 0;
      // The seed does not go through number because it may use the full 64 bits, far above
      // kMaxFrames.
      if (!ParseWhole(v, std::numeric_limits<uint64_t>::max(), n)) {
        error = std::string("--seed: \"") + v + "\" is not a whole number from 0 to " +
                std::to_string(std::numeric_limits<uint64_t>::max());
        return false;
      }
      o.seed = n;
    } else if (a == "--seconds") {
      const char* v = value("a number of seconds");
      if (!v) return false;
      // Zero is a legal value here. The default is -1, so the checks after the loop use >= 0 to
      // tell a given 0 from an option that was not given.
      if (!ParseSeconds(v, 0.0, true, kMaxSeconds, o.seconds)) {
        error = std::string("--seconds: \"") + v + "\" is not a number of seconds from 0 to " +
                platform::Format("%.0f", kMaxSeconds);
        return false;
      }
    } else if (a == "--time-limit") {
      const char* v = value("a number of seconds");
      if (!v) return false;
      if (!ParseSeconds(v, 0.0, false, kMaxSeconds, o.timeLimit)) {
        error = std::string("--time-limit: \"") + v + "\" is not a number of seconds above 0 and at most " +
                platform::Format("%.0f", kMaxSeconds);
        return false;
      }
      // The limit has a usable default of 600, so its value cannot show whether the option was
      // given. This flag lets the check after the loop refuse --time-limit without --autoplay,
      // even when 600 was typed.
      o.timeLimitGiven = true;
    } else if (a == "--ads") {
      const char* v = value("fill, nofill, fail or close, or NETWORK.FORMAT=OUTCOME,...");
      if (!v) return false;
      platform::AdOutcomes outcomes;
      // Parsed only to find a bad list now. The result is dropped and the text itself is stored,
      // so whoever uses o.ads has to parse it again.
      if (!platform::AdOutcomes::Parse(v, outcomes, error)) return false;
      o.ads = v;
    } else if (a == "--size") {
      const char* v = value("WxH");
      if (!v) return false;
      auto parts = platform::Split(v, 'x');
      unsigned long long w = 0, h = 0;
      const auto side = static_cast<unsigned long long>(kMaxWindowSide);
      // The count is tested first, because parts[0] and parts[1] may be read only when there are
      // two parts. ParseWhole holds each side to kMaxWindowSide, and the minimum is compared only
      // after both sides parsed. "800x600" gives 800 and 600; "800" and "800x600x2" fail on the
      // count.
      if (parts.size() != 2 || !ParseWhole(parts[0].c_str(), side, w) || !ParseWhole(parts[1].c_str(), side, h) ||
          w < kMinSide || h < kMinSide) {
        error = std::string("--size: \"") + v + "\" is not WIDTHxHEIGHT with each side from " +
                std::to_string(kMinSide) + " to " + std::to_string(kMaxWindowSide);
        return false;
      }
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else {
      error = "unknown option " + std::string(a) + " (see --help)";
      return false;
    }
  }
  // Combinations are judged only after the whole line is read, so the order of the options makes
  // no difference: "--all --autoplay" is as good as "--autoplay --all".
  if (o.checkContent && (o.autoplay || !o.start.empty() || !o.scene.empty() || o.frames >= 0 || o.seconds >= 0 ||
                         !o.screenshot.empty() || !o.script.empty())) {
    error = "--check-content starts every level itself; it goes only with --content-dir, --data-dir and --verbose";
    return false;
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
  // The frame starts at -1, so --at 0 counts as given and asks for frame 0.
  if (!o.screenshot.empty() && o.screenshotFrame < 0) { error = "--screenshot needs --at FRAME"; return false; }
  return true;
}

bool CheckSizeAgainstContext(const Options& o, const DrawLimits& limits, std::string& error) {
  // An unreported limit falls back to the bound --size already obeys, so it cannot cause a refusal
  // by itself.
  int maxW = limits.maxViewportWidth > 0 ? limits.maxViewportWidth : kMaxWindowSide;
  int maxH = limits.maxViewportHeight > 0 ? limits.maxViewportHeight : kMaxWindowSide;
  // The renderbuffer limit counts only for a screenshot run. With a viewport limit of 16384 each
  // way and a renderbuffer limit of 4096, 8192x4096 passes for a window but fails for a
  // screenshot, whose width may then be 4096 at most.
  if (!o.screenshot.empty() && limits.maxRenderbufferSize > 0) {
    maxW = std::min(maxW, limits.maxRenderbufferSize);
    maxH = std::min(maxH, limits.maxRenderbufferSize);
  }
  if (o.width <= maxW && o.height <= maxH) return true;
  error = "--size: " + std::to_string(o.width) + "x" + std::to_string(o.height) + " is larger than this GL context can " +
          "draw (" + std::to_string(maxW) + "x" + std::to_string(maxH) + " at most)";
  return false;
}

}  // namespace app
