#pragma once
// LevelWatch: how a run learns what became of a level without asking the game: from the analytics log
// (the events "LevelStart<level>", "LevelCompleted<level>" and "LevelFailed<level>" that the level
// controller logs through the analytics facade, read back from the analytics stand-in, the same events
// that go to analytics.jsonl) and from the HUD as the player sees it: the kill counter "K / N", and
// for each kill whether the "HEADSHOT" banner is up as the counter moves (the game shows both in the
// frame of the kill; a body kill within the banner's time after a head shot would read as a head shot,
// as it would to a player's eye).
// <level> is the map's name, "Mode", the mode number from 1 and "Level", the level number from 1
// ("JungleMode3Level1" for map Jungle, mode 2, level 0 on the command line).
// Relies on: the engine's PlatformServices (analytics events kept in memory) and the interface's Text.
// Never: reads the level controller or any other game component.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/scene/ref.h"

namespace platform {
class Engine;
class Text;
class SceneObject;
}  // namespace platform

namespace app::bot {

class LevelWatch {
 public:
  enum class Result { None, Won, Lost };

  // Reads the analytics events from `firstEvent` on (a run that plays several levels on one engine starts
  // each watch at its level's own start, so an earlier try of the same level does not count).
  LevelWatch(platform::Engine& engine, std::string levelName, size_t firstEvent = 0);

  // Reads what the last frame logged and showed.
  void AfterFrame();

  [[nodiscard]] bool started() const noexcept { return started_; }
  [[nodiscard]] Result result() const noexcept { return result_; }
  // A level started after this one's result (the next level, reached through the result panels).
  [[nodiscard]] bool nextLevelStarted() const noexcept { return nextStarted_; }
  // Kills as the HUD's counter shows them (0 before it shows any).
  [[nodiscard]] int kills() const noexcept { return kills_; }
  // Kills that came with the head-shot banner up.
  [[nodiscard]] int headShots() const noexcept { return headShots_; }
  [[nodiscard]] const std::string& levelName() const noexcept { return levelName_; }

  // "K / N" read as K, or -1 when the text is not a kill counter.
  [[nodiscard]] static int ParseKillCounter(const std::string& text);

 private:
  void ReadAnalytics();
  void ReadHud();

  platform::Engine* engine_;
  std::string levelName_;
  size_t nextEvent_ = 0;
  bool started_ = false;
  Result result_ = Result::None;
  bool nextStarted_ = false;
  int kills_ = 0;
  int headShots_ = 0;
  int framesUntilSearch_ = 0;
  platform::Ref<platform::Text> counter_;
  std::vector<platform::Ref<platform::SceneObject>> banners_;
  bool bannersFound_ = false;
};

}  // namespace app::bot
