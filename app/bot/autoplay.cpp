/*
 * Plays levels with the bot and reports how each ended, in two ways. A LevelSession boots an
 * engine for one chosen level, and RunAutoplay plays a list of them in turn; a SplashRun keeps one
 * engine from the splash scene on and picks up each level as its start event appears in the
 * analytics log. Both step a frame in the same order: the bot acts, the engine runs, the watch
 * reads the log, the bot looks at the new state. Results come from the watch and coins from the
 * stored preferences. Start has to succeed before the first Step, since it makes the bot, and in a
 * LevelSession the watch too.
 */
#include "app/bot/autoplay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

#include "app/boot.h"
#include "app/bot/level_watch.h"
#include "app/command_line.h"
#include "platform/core/strings.h"
#include "platform/engine/engine.h"
#include "platform/services/platform_services.h"
#include "platform/prefs/data_dir.h"
#include "platform/prefs/prefs_store.h"

namespace app::bot {
namespace {

// What the game stores of the player's progress (the names are the game's persisted keys).
constexpr const char* kCoinsKey = "totalcoins";
constexpr const char* kPlayerLevelKey = "PlayerLevel";

// Leaves `start` and `scene` empty; LevelSession::Start fills in the level, while ListLevels needs
// neither because it stops after CreateEngine.
BootSettings BootSettingsFor(const AutoplayConfig& config) {
  BootSettings s;
  s.dataDir = config.dataDir;
  s.contentDir = config.contentDir;
  s.seed = config.seed;
  s.ads = config.ads;
  return s;
}

}  // namespace

// The same shape ParseLevelId reads and the level start takes as its selection, so an id can go
// through text and back: map 0, mode 1, level 2 is "0,1,2".
std::string LevelId::Text() const {
  return std::to_string(map) + "," + std::to_string(mode) + "," + std::to_string(level);
}

const char* OutcomeName(LevelReport::Outcome outcome) noexcept {
  switch (outcome) {
    case LevelReport::Outcome::Won: return "won";
    case LevelReport::Outcome::Lost: return "lost";
    case LevelReport::Outcome::Stuck: return "stuck";
  }
  // Reached only by a value outside the enumerators. With no default case, compilers can warn when
  // a new outcome is not handled above.
  return "?";
}

std::string FormatLevelLine(const LevelReport& r) {
  char buf[256];
  // The coins carry their sign, so 50 gained prints as "+50" and 20 spent as "-20". A line too
  // long for the buffer would be cut, not written past its end.
  std::snprintf(buf, sizeof buf,
                "level %s: %s after %.2f s of game time (%lld frames), shots %d, kills %d, head shots %d, coins %+d",
                r.id.Text().c_str(), OutcomeName(r.outcome), r.gameSeconds, static_cast<long long>(r.frames), r.shots,
                r.kills, r.headShots, r.coinsCredited);
  return buf;
}

bool ParseLevelId(const std::string& text, LevelId& out) {
  const std::vector<std::string> parts = platform::Split(text, ',');
  // Spaces around the numbers are allowed: "0, 1, 2" gives map 0, mode 1, level 2. The parts are
  // read left to right straight into `out`, so after a false return it may be partly filled and
  // should not be used.
  return parts.size() == 3 && platform::ParseInt(platform::Trim(parts[0]), out.map) &&
         platform::ParseInt(platform::Trim(parts[1]), out.mode) && platform::ParseInt(platform::Trim(parts[2]), out.level);
}

bool ListLevels(const AutoplayConfig& config, std::vector<LevelId>& out, std::string& error) {
  out.clear();
  BootSettings settings = BootSettingsFor(config);
  settings.dataDir.clear();  // only the content is read here
  Boot boot(std::move(settings));
  std::vector<LevelEntry> levels;
  if (!boot.CreateEngine(error) || !ListContentLevels(boot.engine(), levels, error)) return false;
  for (const LevelEntry& level : levels) out.push_back({level.map, level.mode, level.level});
  if (out.empty()) {
    error = "the content has no levels";
    return false;
  }
  return true;
}

LevelSession::LevelSession(AutoplayConfig config, LevelId id) : config_(std::move(config)), id_(id) {}

LevelSession::~LevelSession() {
  // The bot and the watch hold handles into the engine's scene: they go first.
  bot_.reset();
  watch_.reset();
  boot_.reset();
}

// The watch needs the event name and both watch and bot need the engine, which sets the order
// here. After a false return the bot is missing, so Step must not be called.
bool LevelSession::Start(std::string& error) {
  BootSettings settings = BootSettingsFor(config_);
  settings.start = id_.Text();
  boot_ = std::make_unique<Boot>(std::move(settings));
  if (!boot_->Run(error)) return false;
  engine_ = &boot_->engine();
  // The selection was checked by the level start; the content's level list names its analytics events.
  std::vector<LevelEntry> levels;
  if (!ListContentLevels(*engine_, levels, error)) return false;
  std::string eventName;
  for (const LevelEntry& level : levels)
    if (level.map == id_.map && level.mode == id_.mode && level.level == id_.level) eventName = level.eventName;
  watch_ = std::make_unique<LevelWatch>(*engine_, eventName);
  bot_ = std::make_unique<Bot>(*engine_, config_.bot);
  // Read before the first Step, so that Report can tell what this level earned from what the data
  // folder already held.
  coinsAtStart_ = engine_->prefs().GetInt(kCoinsKey, 0);
  // The time limit in whole frames, rounded up: 600 s gives 36000. The tiny amount taken off keeps
  // a quotient that rounding left just above a whole number from costing an extra frame.
  limitFrames_ = static_cast<int64_t>(std::ceil(config_.timeLimitSeconds / kFrameSeconds - 1e-6));
  return true;
}

bool LevelSession::Step(std::string& error) {
  bot_->BeforeFrame();
  engine_->Frame(kFrameSeconds);
  ++frames_;
  // Looked at before the watch, so a scene that failed to load is reported as itself and not later
  // as a missing start event.
  if (!engine_->scenes().lastLoadError().empty()) {
    error = "level " + id_.Text() + ": " + engine_->scenes().lastLoadError();
    return false;
  }
  watch_->AfterFrame();
  // Five seconds are 300 frames, so the check first bites at the end of the 300th Step. The watch
  // has already seen that frame's events, so a start logged in that very frame still counts.
  if (!watch_->started() && frames_ >= static_cast<int64_t>(std::ceil(kStartWindowSeconds / kFrameSeconds))) {
    error = "level " + id_.Text() + ": no \"LevelStart" + watch_->levelName() +
            "\" event reached the analytics log in the first " + platform::Format("%.0f", kStartWindowSeconds) +
            " s; the level did not set up (see the log above)";
    return false;
  }
  if (!over()) bot_->AfterFrame();
  return true;
}

bool LevelSession::over() const noexcept {
  if (!watch_) return false;
  // Tested before the result, so a won level whose panels do not lead on to the next one still
  // ends here, and Report then calls it stuck.
  if (frames_ >= limitFrames_) return true;
  switch (watch_->result()) {
    case LevelWatch::Result::None: return false;
    case LevelWatch::Result::Lost: return true;
    case LevelWatch::Result::Won: return watch_->nextLevelStarted();
  }
  return true;
}

// May be called while the level is still running; without a result the outcome reads Stuck. The
// wall time is left at zero for PlayLevel to fill in.
LevelReport LevelSession::Report() const {
  LevelReport r;
  r.id = id_;
  if (!watch_) return r;
  // A win counts once the result panels have led on to the next level.
  r.outcome = watch_->result() == LevelWatch::Result::Won && watch_->nextLevelStarted() ? LevelReport::Outcome::Won
              : watch_->result() == LevelWatch::Result::Lost ? LevelReport::Outcome::Lost
                                                             : LevelReport::Outcome::Stuck;
  r.frames = frames_;
  r.gameSeconds = static_cast<double>(frames_) * kFrameSeconds;
  r.shots = bot_->shots();
  r.kills = watch_->kills();
  r.headShots = watch_->headShots();
  r.nextLevelStarted = watch_->nextLevelStarted();
  r.totalCoins = engine_->prefs().GetInt(kCoinsKey, 0);
  r.playerLevel = engine_->prefs().GetInt(kPlayerLevelKey, 1);
  // The change since Start, not the balance: 120 coins then and 170 now give 50. It is negative if
  // the level cost more than it paid.
  r.coinsCredited = r.totalCoins - coinsAtStart_;
  return r;
}

// On failure `out` is left untouched. The wall time covers making the engine and loading the level
// as well as the frames, but not taking the engine down afterwards.
bool PlayLevel(const AutoplayConfig& config, const LevelId& id, LevelReport& out, std::string& error) {
  using WallClock = std::chrono::steady_clock;
  const auto wallStart = WallClock::now();
  LevelSession session(config, id);
  if (!session.Start(error)) return false;
  while (!session.over())
    if (!session.Step(error)) return false;
  out = session.Report();
  out.wallSeconds = std::chrono::duration<double>(WallClock::now() - wallStart).count();
  return true;
}

struct SplashRun::State {
  BootSettings settings;
  AutoplayConfig config;
  // Wins after which the run ends; 0 sets no such limit.
  int levels = 1;
  std::unique_ptr<Boot> boot;
  platform::Engine* engine = nullptr;
  std::vector<LevelEntry> known;
  std::unique_ptr<Bot> bot;
  std::unique_ptr<LevelWatch> watch;
  LevelId id;
  // Counted in frames of the whole run. The wait starts at 0, so the time the splash takes to
  // reach the first level is measured from the first Step.
  int64_t levelStartFrame = 0, waitStartFrame = 0, frame = 0;
  // The first entry of the analytics log not looked at yet, so that each event is handled once
  // although the log keeps growing.
  size_t nextEvent = 0;
  // `played` goes up when a level starts and the other three when it ends, so during a level it is
  // one ahead of their sum.
  int won = 0, lost = 0, stuck = 0, played = 0;
  int64_t waitFrames = 0, limitFrames = 0;
  // Kept here and not in the bot, because each level gets a new bot that must still know which
  // buttons earlier ones tapped.
  std::vector<std::string> levelButtonsTapped;  // the menu's level buttons the bots of this run tapped
  bool outOfLevels = false;                     // the menu had no open level left that was not won
  int mapsDone = 0;                             // maps whose open levels the run has all won
  int mapCount = 1;                             // maps of the content
  // A won level's line waits until its result panels have credited the coins: until the game has left
  // the level's scene (the bot took MENU) or another level started.
  std::optional<LevelReport> finishing;
  // Set when the level whose line is pending is the last one; the run is over as soon as that line
  // is written.
  bool overAfterFinishing = false;
  int coinsAtLevelStart = 0;
  std::string levelScene;
  int64_t finishingSince = 0;
};

// The data folder comes from `config`, not from the options, and is copied before `config` is
// moved from. Start and scene are cleared so that Boot falls back to the first scene of the list.
SplashRun::SplashRun(const Options& options, AutoplayConfig config, int levels) : s_(std::make_unique<State>()) {
  s_->settings = BootSettingsFrom(options);
  s_->settings.dataDir = config.dataDir;
  s_->settings.start.clear();
  s_->settings.scene.clear();
  s_->config = std::move(config);
  s_->config.bot.viaMenu = true;  // a won level goes back to the menu, which hands out the next one
  s_->levels = levels;
  // 120 s of game time make 7200 frames. The same count bounds two waits: for the next level to
  // start, and for a won level's scene to be left.
  s_->waitFrames = static_cast<int64_t>(std::ceil(kSplashWaitSeconds / kFrameSeconds));
  s_->limitFrames = static_cast<int64_t>(std::ceil(s_->config.timeLimitSeconds / kFrameSeconds - 1e-6));
}

SplashRun::~SplashRun() {
  // The bot and the watch hold handles into the engine's scene: they go first.
  s_->bot.reset();
  s_->watch.reset();
  s_->boot.reset();
}

// Valid only once Start has booted the engine; before that the pointer is null.
platform::Engine& SplashRun::engine() noexcept { return *s_->engine; }

// Does nothing without a pending report, so callers need not check. The coins are read here and
// not when the result came in, because a win is credited later, by its panels. The reference
// points into the optional, so the line is built before the reset.
void SplashRun::FinishLevelLine() {
  State& st = *s_;
  if (!st.finishing) return;
  LevelReport& r = *st.finishing;
  r.totalCoins = st.engine->prefs().GetInt(kCoinsKey, 0);
  r.coinsCredited = r.totalCoins - st.coinsAtLevelStart;
  lines_.push_back(FormatLevelLine(r));
  st.finishing.reset();
  if (st.overAfterFinishing) over_ = true;
}

bool SplashRun::Start(std::string& error) {
  s_->boot = std::make_unique<Boot>(s_->settings);
  if (!s_->boot->Run(error)) return false;
  s_->engine = &s_->boot->engine();
  if (!ListContentLevels(*s_->engine, s_->known, error)) return false;
  // Map indexes start at 0, so the highest one plus one is the count: maps 0 to 2 give 3.
  for (const LevelEntry& e : s_->known) s_->mapCount = std::max(s_->mapCount, e.map + 1);
  s_->bot = std::make_unique<Bot>(*s_->engine, s_->config.bot);
  // The bot gets the addresses of the run's own records. State lives on the heap and outlasts the
  // bots, so the addresses hold for the whole run.
  s_->bot->SetLevelButtonsTapped(&s_->levelButtonsTapped);
  s_->bot->SetMenuMaps(&s_->mapsDone, s_->mapCount);
  return true;
}

// After the frame, a Step does one of four things: follows the level being played, waits for a won
// level's coins, ends because the menu has nothing left, or counts the wait for the next level.
// The branches exclude each other, so the wait cannot run out during a level.
bool SplashRun::Step(std::string& error) {
  if (over_) return true;
  State& st = *s_;
  platform::Engine& engine = *st.engine;
  st.bot->BeforeFrame();
  engine.Frame(kFrameSeconds);
  ++st.frame;
  if (!engine.scenes().lastLoadError().empty()) {
    error = engine.scenes().lastLoadError();
    return false;
  }
  // A level the game started: a watch and a fresh bot for it.
  const auto& events = engine.services().analytics().events();
  for (; st.nextEvent < events.size(); ++st.nextEvent) {
    const std::string& name = events[st.nextEvent].name;
    // The rfind from position 0 is a prefix test. While a watch is in place further start events
    // are passed over, so one level at a time is followed.
    if (st.watch || name.rfind("LevelStart", 0) != 0) continue;
    // Settles the previous win before the new level's starting balance is read, so its coins are
    // not counted for the new one. If that was the last level wanted, the run ends here and the
    // new level is not counted as played.
    FinishLevelLine();
    if (over_) return true;
    st.coinsAtLevelStart = engine.prefs().GetInt(kCoinsKey, 0);
    st.levelScene = engine.scenes().activeScene().name();
    // "LevelStart" has 10 characters, so "LevelStartJungleMode1Level1" leaves "JungleMode1Level1",
    // the form of the event names in the level list.
    const std::string level = name.substr(10);
    // Cleared first, so a name missing from the list reports as 0,0,0 and not as the level before
    // it.
    st.id = LevelId{};
    for (const LevelEntry& e : st.known)
      if (e.eventName == level) st.id = LevelId{e.map, e.mode, e.level};
    st.watch = std::make_unique<LevelWatch>(engine, level, st.nextEvent);
    // The report takes its shots straight from the bot, so a new one per level keeps the shots of
    // earlier levels out of the line.
    st.bot = std::make_unique<Bot>(engine, st.config.bot);
    st.bot->SetLevelButtonsTapped(&st.levelButtonsTapped);
    st.bot->SetMenuMaps(&st.mapsDone, st.mapCount);
    st.levelStartFrame = st.frame;
    ++st.played;
  }
  if (st.watch) {
    st.watch->AfterFrame();
    // A result that arrives in the very frame the time runs out still counts, because the outcome
    // below asks the watch first and falls back to Stuck.
    const bool timeUp = st.frame - st.levelStartFrame >= st.limitFrames;
    if (st.watch->result() != LevelWatch::Result::None || timeUp) {
      LevelReport r;
      r.id = st.id;
      r.outcome = st.watch->result() == LevelWatch::Result::Won    ? LevelReport::Outcome::Won
                  : st.watch->result() == LevelWatch::Result::Lost ? LevelReport::Outcome::Lost
                                                                   : LevelReport::Outcome::Stuck;
      r.frames = st.frame - st.levelStartFrame;
      r.gameSeconds = static_cast<double>(r.frames) * kFrameSeconds;
      r.shots = st.bot->shots();
      r.kills = st.watch->kills();
      r.headShots = st.watch->headShots();
      switch (r.outcome) {
        case LevelReport::Outcome::Won: ++st.won; break;
        case LevelReport::Outcome::Lost: ++st.lost; break;
        case LevelReport::Outcome::Stuck: ++st.stuck; break;
      }
      // With the watch gone, the event loop above takes the next "LevelStart" again. The wait for
      // that level is counted from this frame.
      st.watch.reset();
      st.waitStartFrame = st.frame;
      st.finishing = r;
      st.finishingSince = st.frame;
      // Any loss or stuck level ends the run. Wins end it by number: with 3 asked for, the third
      // win sets this; with 0 the count is ignored and the menu running out of levels ends it.
      st.overAfterFinishing = r.outcome != LevelReport::Outcome::Won || (st.levels > 0 && st.won >= st.levels);
      // Only a win goes on to the result panels that credit coins.
      if (r.outcome != LevelReport::Outcome::Won) FinishLevelLine();
      return true;
    }
  } else if (st.finishing) {
    const bool leftLevel = engine.scenes().activeScene().name() != st.levelScene;
    // The time bound writes the line even if the scene is never left. Both waits began at the same
    // frame, so unless a level starts or the menu has run out, the next Step then ends the run as
    // one that did not go on.
    if (leftLevel || st.frame - st.finishingSince >= st.waitFrames) FinishLevelLine();
  } else if (st.bot->outOfLevels()) {
    // Every open level the menu offers has been won once.
    lines_.push_back(platform::Format("autoplay: every open level has been won once (%d)", st.won));
    st.outOfLevels = true;
    over_ = true;
    return true;
  } else if (st.frame - st.waitStartFrame >= st.waitFrames) {
    std::string reason = st.played == 0 ? "the splash did not hand over to a level" : "the game did not go on to another level";
    reason += " within " + platform::Format("%.0f", kSplashWaitSeconds) + " s (scene " +
              engine.scenes().activeScene().name() + ")";
    lines_.push_back("autoplay: " + reason);
    over_ = true;
    return true;
  }
  st.bot->AfterFrame();
  return true;
}

std::string SplashRun::Summary(double wallSeconds) const {
  return platform::Format("autoplay: from the splash, %d levels played, %d won, %d lost, %d stuck, %lld frames, %.3f s wall",
                          s_->played, s_->won, s_->lost, s_->stuck, static_cast<long long>(s_->frame), wallSeconds);
}

// With 3 levels asked for and 2 won, the status is 0 if the menu ran out of open levels and 1 if
// not. At least one level must have been played, so a run stuck on the splash does not pass.
int SplashRun::ExitCode() const noexcept {
  // Fewer open levels than asked for is no failure: every level the run started was won.
  return s_->played > 0 && (s_->won >= s_->levels || s_->outOfLevels) && s_->lost + s_->stuck == 0 ? 0 : 1;
}

int RunAutoplayFromSplash(const Options& options, const AutoplayConfig& config, int levels) {
  using WallClock = std::chrono::steady_clock;
  const auto wallStart = WallClock::now();
  SplashRun run(options, config, levels);
  std::string error;
  if (!run.Start(error)) {
    std::fprintf(stderr, "longshot: %s\n", error.c_str());
    return 2;
  }
  size_t printed = 0;
  while (!run.over()) {
    if (!run.Step(error)) {
      std::fprintf(stderr, "longshot: %s\n", error.c_str());
      return 2;
    }
    // Prints what this Step added and remembers how far it got. It runs inside the loop after each
    // Step, so the lines of the Step that ends the run come out before the summary.
    for (; printed < run.lines().size(); ++printed) {
      std::printf("%s\n", run.lines()[printed].c_str());
      // Output to a pipe or file is usually buffered; the flush shows each level's line as soon as
      // it is there, which matters in a long run.
      std::fflush(stdout);
    }
  }
  const double wall = std::chrono::duration<double>(WallClock::now() - wallStart).count();
  std::printf("%s\n", run.Summary(wall).c_str());
  return run.ExitCode();
}

int RunAutoplay(const Options& options) {
  using WallClock = std::chrono::steady_clock;
  const auto wallStart = WallClock::now();

  AutoplayConfig config;
  // Resolved once here; the sessions and the splash run take the folder from `config` as it
  // stands.
  config.dataDir = platform::ResolveDataDir(options.dataDir);
  config.contentDir = options.contentDir;
  config.seed = options.seed;
  config.ads = options.ads;
  config.timeLimitSeconds = options.timeLimit;

  // Without a level or --all the run starts where a player's does: at the splash scene.
  // --levels N ends it after N won levels; without, once every open level was won once.
  if (!options.all && options.start.empty()) return RunAutoplayFromSplash(options, config, options.levels > 0 ? options.levels : 0);

  std::vector<LevelId> levels;
  std::string error;
  if (options.all) {
    if (!ListLevels(config, levels, error)) {
      std::fprintf(stderr, "longshot: %s\n", error.c_str());
      return 2;
    }
  } else {
    // The selection's own checks (three numbers, inside the content) are the level start's.
    LevelId id;
    if (!ParseLevelId(options.start, id)) {
      std::fprintf(stderr, "longshot: --start expects MAP,MODE,LEVEL (three whole numbers), not \"%s\"\n", options.start.c_str());
      return 2;
    }
    levels.push_back(id);
  }

  config.bot.watchAds = options.ads != "nofill";

  int won = 0, lost = 0, stuck = 0;
  int64_t frames = 0;
  LevelReport last;
  // The levels run one after another on the same data folder, so coins and progress from one are
  // there for the next. One that cannot be played ends the whole run with status 2, whereas a lost
  // or stuck one is counted and the run goes on.
  for (const LevelId& id : levels) {
    LevelReport report;
    if (!PlayLevel(config, id, report, error)) {
      std::fprintf(stderr, "longshot: %s\n", error.c_str());
      return 2;
    }
    std::printf("%s\n", FormatLevelLine(report).c_str());
    std::fflush(stdout);
    frames += report.frames;
    // The closing line shows stored totals, not sums, so the report of the last level played is
    // enough for it.
    last = report;
    switch (report.outcome) {
      case LevelReport::Outcome::Won: ++won; break;
      case LevelReport::Outcome::Lost: ++lost; break;
      case LevelReport::Outcome::Stuck: ++stuck; break;
    }
  }
  const double wall = std::chrono::duration<double>(WallClock::now() - wallStart).count();
  // The speed is simulated frames per second of real time: 36000 frames in 12 s print as 3000. A
  // measured time of zero prints 0 instead of dividing by it.
  std::printf("autoplay: %zu levels played, %d won, %d lost, %d stuck, %lld frames, %.3f s wall, %.0f frames/s\n",
              levels.size(), won, lost, stuck, static_cast<long long>(frames), wall,
              wall > 0.0 ? static_cast<double>(frames) / wall : 0.0);
  std::printf("autoplay: coins %d, player level %d\n", last.totalCoins, last.playerLevel);
  return lost + stuck == 0 ? 0 : 1;
}

}  // namespace app::bot
