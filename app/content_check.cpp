/*
 * Finds content problems by loading and running the content, and gathers them as lines of text.
 * One engine first covers the templates, the scene list and the map records; then each listed
 * scene and each level gets a Boot of its own, so no state carries over in an engine. Errors
 * logged meanwhile land in one ErrorCapture, which is emptied after each step so that a line is
 * reported under the step that caused it.
 */
#include "app/content_check.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>

#include "app/boot.h"
#include "app/command_line.h"
#include "platform/core/log.h"
#include "platform/core/strings.h"
#include "platform/engine/engine.h"
#include "platform/scene/content_library.h"
#include "platform/services/platform_services.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Collects the error lines the engine and the game log while it is installed (warnings pass on to
// stderr as usual, only when asked for).
class ErrorCapture {
 public:
  // The sink keeps a pointer to this object, so the object must stay in place for as long as the
  // sink is installed.
  explicit ErrorCapture(bool verbose) {
    previous_ = platform::SetLogSink([this, verbose](platform::LogLevel level, const std::string& line) {
      if (level == platform::LogLevel::Error) lines_.push_back(line);
      else if (verbose) std::fprintf(stderr, "%s\n", line.c_str());
    });
  }
  ~ErrorCapture() { platform::SetLogSink(previous_); }
  // A copy would hold lines the sink never adds to, and its destructor would put the old sink back
  // while the original is still collecting.
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

  // Swapping leaves the store empty, so each line is handed out once and the next step starts from
  // nothing.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(lines_);
    return out;
  }

 private:
  platform::LogSink previous_;
  std::vector<std::string> lines_;
};

BootSettings SettingsFor(const std::string& contentDir) {
  BootSettings s;
  s.contentDir = contentDir;  // the data folder stays empty: nothing is written anywhere
  return s;
}

// A loader message may hold several lines (one per problem).
void AddLines(const std::string& prefix, const std::string& text, std::vector<std::string>& out) {
  for (const std::string& line : platform::Split(text, '\n'))
    if (!platform::Trim(line).empty()) out.push_back(prefix + line);
}

std::vector<std::string> JsonNamesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code overload, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  // Directory order is unspecified; sorting keeps the report the same from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// Returns true even when problems were found; false is kept for an engine that could not be
// created.
bool CheckContent(const std::string& contentDir, std::vector<std::string>& problems, int& levelsStarted,
                  std::string& error) {
  problems.clear();
  levelsStarted = 0;
  // Declared before the first Boot and therefore destroyed after it, so errors logged while an
  // engine closes still come here.
  ErrorCapture capture(false);

  // The scene list and every template file, in one engine.
  Boot first(SettingsFor(contentDir));
  if (!first.CreateEngine(error)) return false;
  // The root and the scene list are copied because they are used long after this engine is shut
  // down.
  const std::string root = first.engine().content().root();
  const std::vector<std::string> sceneList = first.sceneList();
  for (const std::string& name : JsonNamesIn(std::filesystem::path(root) / "templates")) {
    for (const std::string& line : first.engine().content().CheckTemplate(name)) problems.push_back(line);
    for (const std::string& line : capture.Take()) problems.push_back(line);
  }
  for (const std::string& name : JsonNamesIn(std::filesystem::path(root) / "scenes"))
    if (std::find(sceneList.begin(), sceneList.end(), name) == sceneList.end())
      problems.push_back(root + "/scenes/" + name + ".json: the scene is not in scenes.json, so the game never loads it");

  // The map records, against one another and the scene list (their problems are listed last).
  std::vector<std::string> ruleProblems;
  std::vector<LevelEntry> levels;  // every level, in menu order
  std::string recordsError;
  if (!CheckContentMapRecords(first, ruleProblems, recordsError) ||
      !ListContentLevels(first.engine(), levels, recordsError)) {
    AddLines("", recordsError, problems);
    capture.Take();
    return true;  // without records there are no levels to start
  }
  // Emptying the capture after the shutdown keeps leftover lines from being blamed on the first
  // scene below.
  first.ShutDown();
  capture.Take();

  // Every scene of the list loads on its own.
  for (const std::string& scene : sceneList) {
    BootSettings s = SettingsFor(contentDir);
    s.scene = scene;
    Boot boot(s);
    std::string err;
    if (!boot.Run(err)) AddLines("", err, problems);
    // A line that already stands in the boot error is skipped, so one failure is not listed twice.
    for (const std::string& line : capture.Take())
      if (err.find(line) == std::string::npos) problems.push_back("scene " + scene + ": " + line);
  }

  // Every level, started as the menu starts it and run for a few seconds.
  std::set<int> mapsChecked;
  // Rounding matters: 1/60 as a float is slightly too large, so 3.0 / kFrame is just under 180 and
  // a plain cast would give 179 frames.
  const int frames = static_cast<int>(std::lround(kContentCheckSeconds / kFrame));
  for (const LevelEntry& level : levels) {
    const std::string start =
        std::to_string(level.map) + "," + std::to_string(level.mode) + "," + std::to_string(level.level);
    const std::string event = "LevelStart" + level.eventName;
    const std::string what = "level " + start;
    BootSettings s = SettingsFor(contentDir);
    s.start = start;
    Boot boot(s);
    std::string err;
    if (!boot.Run(err)) {
      AddLines(what + ": ", err, problems);
      // The lines logged during a failed boot are dropped so that they do not show up under the
      // next level.
      capture.Take();
      continue;
    }
    ++levelsStarted;
    platform::Engine& engine = boot.engine();
    const std::string scene = engine.scenes().activeScene().name();
    // insert reports true only the first time a map is seen, so its controller is checked once, on
    // the first of its levels that boots. A level that failed to boot never gets here and leaves
    // the check to the next one.
    if (mapsChecked.insert(level.map).second && !CheckContentLevelController(boot, level.map, ruleProblems))
      problems.push_back(root + "/scenes/" + scene + ".json: " + what + " has no GameManager in its scene");
    bool started = false;
    for (int f = 0; f < frames; ++f) {
      engine.Frame(kFrame);
      if (!engine.scenes().lastLoadError().empty()) {
        AddLines(what + ": ", engine.scenes().lastLoadError(), problems);
        break;
      }
    }
    for (const platform::AnalyticsEvent& e : engine.services().analytics().events())
      if (e.name == event) started = true;
    if (!started) problems.push_back(what + " (scene " + scene + "): no \"" + event + "\" event: the level did not set up");
    // Asked while boot is still alive, since the level ends with it.
    if (int targets = 0; RunningLevelTargetCount(targets)) {
      if (targets <= 0)
        problems.push_back(what + " (scene " + scene + "): the level's target count is " + std::to_string(targets) +
                           ": nothing to shoot, so it can never be won");
    } else {
      problems.push_back(what + " (scene " + scene + "): no level controller is running");
    }
    // An error repeated in each of the 180 frames becomes one line; the set only filters, so first
    // appearances keep their order.
    std::set<std::string> seen;
    for (const std::string& line : capture.Take())
      if (seen.insert(line).second) problems.push_back(what + " (scene " + scene + "): " + line);
  }
  // Map record and controller problems go last, because the level loop may still add to them.
  problems.insert(problems.end(), ruleProblems.begin(), ruleProblems.end());
  return true;
}

int RunContentCheck(const Options& options) {
  using Clock = std::chrono::steady_clock;
  const auto wallStart = Clock::now();
  std::vector<std::string> problems;
  int levels = 0;
  std::string error;
  if (!CheckContent(options.contentDir, problems, levels, error)) {
    std::fprintf(stderr, "longshot: --check-content: %s\n", error.c_str());
    return 2;
  }
  for (const std::string& p : problems) std::printf("%s\n", p.c_str());
  const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
  std::printf("check-content: %zu problems, %d levels started and run for %.0f s each, %.1f s wall\n", problems.size(),
              levels, kContentCheckSeconds, wall);
  // 2 stands both for problems found and for a check that could not start; only the latter writes
  // its message to stderr.
  return problems.empty() ? 0 : 2;
}

}  // namespace app
