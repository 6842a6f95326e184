#pragma once
// Autoplay: the bot playing levels to their end, headless. Each level gets an engine of its own (seeded
// with the run's seed, on the run's data folder), is started as the menu would start it
// (StartLevelFromCommandLine), and runs fixed 1/60 s frames as fast as the CPU allows, the bot deciding
// after each frame and acting before the next, until the analytics log holds the level's result
// ("LevelCompleted..." won, "LevelFailed..." lost) or the time limit passes (stuck).
// A level that never logs "LevelStart..." within its first seconds did not set up (bad content, or no
// analytics to tell): that is an error, not a result.
// Game time is the simulated clock: 60 frames a second, slow motion and pauses included, so a level
// that stands still forever still ends at the limit.
// One engine per level keeps every level's line the same whether it is played alone or in the run of
// all levels; what the levels share is only what a player's phone keeps between them (the data folder).
// Relies on: Boot (the engine, the level start, the level list in menu order), Bot, LevelWatch.
// Never: reads the game's components to decide a result.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/bot/bot.h"
#include "app/bot/level_watch.h"

namespace app {
struct Options;
class Boot;
}
namespace platform {
class Engine;
}

namespace app::bot {

struct LevelId {
  int map = 0, mode = 0, level = 0;
  [[nodiscard]] std::string Text() const;  // "MAP,MODE,LEVEL"
};
// "MAP,MODE,LEVEL" (three whole numbers) as a LevelId; false when it is not that shape. Whether the level
// exists is the level start's question.
bool ParseLevelId(const std::string& text, LevelId& out);

struct LevelReport {
  enum class Outcome { Won, Lost, Stuck };
  LevelId id;
  Outcome outcome = Outcome::Stuck;
  int64_t frames = 0;
  double gameSeconds = 0.0;
  int shots = 0, kills = 0, headShots = 0;
  double wallSeconds = 0.0;
  int coinsCredited = 0;             // stored coins at the end less at the start
  int totalCoins = 0, playerLevel = 1;  // as stored at the end
  bool nextLevelStarted = false;     // a won level reached the next level through its panels
};

struct AutoplayConfig {
  std::string dataDir;                 // empty: the engine keeps everything in memory
  std::string contentDir;              // empty: the engine's default
  uint64_t seed = 1;
  std::string ads = "fill";            // how the simulated advertisements turn out (--ads)
  double timeLimitSeconds = 600.0;     // game time before a level without a result is stuck
  BotSettings bot;
};

inline constexpr float kFrameSeconds = 1.0f / 60.0f;
inline constexpr double kStartWindowSeconds = 5.0;  // game time within which "LevelStart..." must appear

// One level being played: its engine, the bot and the watch on the result, stepped a frame at a time.
// PlayLevel runs one to its end; tests step one and look at it in between.
class LevelSession {
 public:
  LevelSession(AutoplayConfig config, LevelId id);
  ~LevelSession();
  LevelSession(const LevelSession&) = delete;
  LevelSession& operator=(const LevelSession&) = delete;

  // Makes the engine and starts the level as the menu would. False with `error` set when it cannot.
  bool Start(std::string& error);
  // One frame: the bot's hands, the frame, the watch, the bot's eyes. False with `error` set on a content
  // error (a scene that failed to load, or no "LevelStart..." in the first seconds).
  bool Step(std::string& error);
  // The level has a result, or its time is up.
  [[nodiscard]] bool over() const noexcept;
  [[nodiscard]] LevelReport Report() const;

  [[nodiscard]] platform::Engine& engine() noexcept { return *engine_; }
  [[nodiscard]] Bot& bot() noexcept { return *bot_; }
  [[nodiscard]] const LevelWatch& watch() const noexcept { return *watch_; }
  [[nodiscard]] int64_t frames() const noexcept { return frames_; }

 private:
  AutoplayConfig config_;
  LevelId id_;
  std::unique_ptr<Boot> boot_;
  platform::Engine* engine_ = nullptr;  // the boot's
  std::unique_ptr<LevelWatch> watch_;
  std::unique_ptr<Bot> bot_;
  int64_t frames_ = 0;
  int64_t limitFrames_ = 0;
  int coinsAtStart_ = 0;
};

// Every level of the content, in menu order (maps, then modes, then levels). False with `error` set on
// bad content.
bool ListLevels(const AutoplayConfig& config, std::vector<LevelId>& out, std::string& error);

// A run from the splash scene on one engine, as a player's: the bot answers the consent dialog, claims the
// daily reward or skips the intro, goes through the main menu (PLAY, the rifle selection's NEXT, the map's
// PLAY, the first open level button it has not played yet), plays the level (the events
// "LevelStart<level>" say which), goes back to the menu from the result panels ("MENU") and on, until
// `levels` levels are won (0: until the menu offers no open level it has not won yet), a level is lost or
// stuck, or the game does not go on to a level within kSplashWaitSeconds. One line per level and a
// summary; exit 0 when every level it started was won (at least one) and there were `levels` of them or the
// menu had no further open level.
inline constexpr double kSplashWaitSeconds = 120.0;  // game time the game may take to hand over a level
int RunAutoplayFromSplash(const Options& options, const AutoplayConfig& config, int levels);

// That run stepped a frame at a time (RunAutoplayFromSplash runs one to its end; the browser page steps
// it once per animation frame).
class SplashRun {
 public:
  SplashRun(const Options& options, AutoplayConfig config, int levels);
  ~SplashRun();
  SplashRun(const SplashRun&) = delete;
  SplashRun& operator=(const SplashRun&) = delete;

  // Boots the game at the splash scene. False with `error` set when it cannot.
  bool Start(std::string& error);
  // One frame: the bot's hands, the frame, the watch on the level being played, the bot's eyes. False
  // with `error` set on a content error. A level that ended adds its line to lines().
  bool Step(std::string& error);
  [[nodiscard]] bool over() const noexcept { return over_; }
  // The level lines so far, then (once over) why the run stopped early, if it did.
  [[nodiscard]] const std::vector<std::string>& lines() const noexcept { return lines_; }
  // "autoplay: from the splash, P levels played, W won, L lost, S stuck, F frames, T s wall".
  [[nodiscard]] std::string Summary(double wallSeconds) const;
  // 0 when every level it started was won and there were enough of them, else 1.
  [[nodiscard]] int ExitCode() const noexcept;
  [[nodiscard]] platform::Engine& engine() noexcept;

 private:
  struct State;
  // Writes the pending level's line with the coins its result panels credited.
  void FinishLevelLine();
  std::unique_ptr<State> s_;
  bool over_ = false;
  std::vector<std::string> lines_;
};

// Plays one level. False with `error` set when the level could not be played at all (bad selection or
// content); `out` holds the result otherwise.
bool PlayLevel(const AutoplayConfig& config, const LevelId& id, LevelReport& out, std::string& error);

// "level MAP,MODE,LEVEL: won after S s of game time (F frames), shots X, kills Y, head shots Z, coins +C"
[[nodiscard]] std::string FormatLevelLine(const LevelReport& report);
[[nodiscard]] const char* OutcomeName(LevelReport::Outcome outcome) noexcept;

// The headless runner's --autoplay: plays the chosen level or all of them, prints a line per level and
// a summary line, and returns the exit status (0 every level won, 1 any lost or stuck, 2 bad arguments
// or content).
int RunAutoplay(const Options& options);

}  // namespace app::bot
