#pragma once
// SplashSceneLoader: the start of the game. Its cutscene plays (behind the consent dialog it stands still,
// since it runs on game time); the cutscene's own signals pause it and ask CheckDailyRewards(), which
// shows the daily-reward canvas when a reward is waiting (the canvas resumes the cutscene once claimed or
// closed) and otherwise lets the cutscene play on. The skip button trades the rest of the cutscene for a
// rewarded advertisement: paid out, the next scene loads at once; not, the cutscene resumes. The end of the
// cutscene loads the next scene too. Meanwhile, once the analytics service reports that it is ready,
// "ZideFirstOpen" is logged (never before; the flow does not wait for it).
// The next scene is the main menu (Constants' scene_Menu) when the scene list has it; without a menu the
// splash hands over straight to the level the menu would open first.
// Relies on: TimelinePlayer, DailyRewards, RewardedAdsChecker, FbAnalytics and the analytics service,
// Constants, the level hand-over of level_start.h. Never: loads the next scene twice.
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace platform {
template <class C>
class TypeBuilder;
class TimelinePlayer;
}  // namespace platform

namespace game {

class DailyRewards;

class SplashSceneLoader final : public platform::Behaviour {
 public:
  static inline platform::Ref<SplashSceneLoader> instance;

  platform::Ref<platform::TimelinePlayer> cutscene;
  platform::Ref<platform::SceneObject> loadingBG;
  platform::Ref<platform::SceneObject> skipBtn;
  platform::Ref<DailyRewards> dailyRewards;
  bool skiped = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void CheckDailyRewards();
  void PauseTimeline();
  void ResumeTimeline();
  void SkipCutscene();
  void LoadMainMenu();
  void LoadScene();

  // The next scene was asked for.
  [[nodiscard]] bool loadRequested() const noexcept { return loadRequested_; }
  // "ZideFirstOpen" went to the facade.
  [[nodiscard]] bool firstOpenLogged() const noexcept { return firstOpenLogged_; }

  static void Describe(platform::TypeBuilder<SplashSceneLoader>& t);

 private:
  platform::Routine FirstOpen();
  bool loadRequested_ = false;
  bool firstOpenLogged_ = false;
};

}  // namespace game
