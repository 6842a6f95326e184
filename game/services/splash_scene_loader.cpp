/*
 * Runs the splash: it reports the first-open event, starts or resumes the cutscene and leads on to
 * the next scene. CheckDailyRewards chooses between the rewards canvas and the cutscene.
 * SkipCutscene goes through a rewarded advertisement, whose first callback loads the next scene
 * and whose second returns to the cutscene. Every way out ends in LoadScene, which acts on the
 * first request.
 */
#include "game/services/splash_scene_loader.h"

#include "game/core/constants.h"
#include "game/services/ads_wrapper.h"
#include "game/services/daily_rewards.h"
#include "game/services/debug_manager.h"
#include "game/services/fb_analytics.h"
#include "game/services/level_start.h"
#include "platform/anim/timeline_player.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/scene/reflect.h"
#include "platform/services/platform_services.h"

namespace game {

void SplashSceneLoader::Describe(platform::TypeBuilder<SplashSceneLoader>& t) {
  t.Field("cutscene", &SplashSceneLoader::cutscene)
      .Field("loadingBG", &SplashSceneLoader::loadingBG)
      .Field("skipBtn", &SplashSceneLoader::skipBtn)
      .Field("dailyRewards", &SplashSceneLoader::dailyRewards)
      .Call("CheckDailyRewards", &SplashSceneLoader::CheckDailyRewards)
      .Call("PauseTimeline", &SplashSceneLoader::PauseTimeline)
      .Call("ResumeTimeline", &SplashSceneLoader::ResumeTimeline)
      .Call("SkipCutscene", &SplashSceneLoader::SkipCutscene)
      .Call("LoadMainMenu", &SplashSceneLoader::LoadMainMenu)
      .Call("LoadScene", &SplashSceneLoader::LoadScene);
}

void SplashSceneLoader::Awake() { instance = this; }

void SplashSceneLoader::OnDestroy() {
  // Awake takes the reference without a check, so a newer loader may hold it by the time this one
  // is destroyed.
  if (instance.Get() == this) instance = nullptr;
}

void SplashSceneLoader::Start() { StartRoutine(FirstOpen()); }

platform::Routine SplashSceneLoader::FirstOpen() {
  // Polls once a frame, since analytics may become ready after this scene starts; HasCurrent is
  // tested first because Current() depends on it.
  while (!platform::PlatformServices::HasCurrent() || !platform::PlatformServices::Current().analytics().initialized())
    co_await platform::NextFrame{};
  if (FbAnalytics* a = FbAnalytics::Instance()) {
    a->LogEvent("ZideFirstOpen");
    firstOpenLogged_ = true;
  } else {
    DebugManager::CustomLog("SplashSceneLoader: no analytics facade; ZideFirstOpen dropped", this);
  }
}

void SplashSceneLoader::CheckDailyRewards() {
  if (DailyRewards* d = dailyRewards.Get(); d && d->readyToClaim) {
    d->ShowCanvas();
    // The cutscene has not been started on this path; a later ResumeTimeline call can start it.
    return;
  }
  if (platform::TimelinePlayer* c = cutscene.Get()) c->Play();
}

void SplashSceneLoader::PauseTimeline() {
  if (platform::TimelinePlayer* c = cutscene.Get()) c->Pause();
}

void SplashSceneLoader::ResumeTimeline() {
  // Time is set running before the cutscene is looked up, so this happens even with no timeline
  // assigned.
  platform::Engine::Current().clock().SetTimeScale(1.0f);
  platform::TimelinePlayer* c = cutscene.Get();
  if (!c) return;
  // A paused cutscene goes on from where it was; one that has stopped before is left alone, so it
  // is not replayed.
  if (c->isPaused()) c->Resume();
  else if (!c->isPlaying() && c->stopCount() == 0) c->Play();  // never started: it starts now
}

void SplashSceneLoader::SkipCutscene() {
  skiped = true;
  // The callbacks may come after the splash is gone (a scene change while the advertisement showed).
  platform::Ref<SplashSceneLoader> self(this);
  RewardedAdsChecker::ShowRewardedAd(
      [self] {
        if (SplashSceneLoader* s = self.Get()) s->LoadScene();
      },
      [self] {
        if (SplashSceneLoader* s = self.Get()) s->ResumeTimeline();
      });
}

void SplashSceneLoader::LoadMainMenu() { LoadScene(); }

void SplashSceneLoader::LoadScene() {
  // The skip callback, LoadMainMenu and a scene binding can each arrive here, and a second load
  // must not start.
  if (loadRequested_) return;
  loadRequested_ = true;
  if (platform::SceneObject* s = skipBtn.Get()) s->SetActive(false);
  if (platform::SceneObject* l = loadingBG.Get()) l->SetActive(true);
  platform::SceneManager& scenes = manager();
  const Constants* constants = Constants::Instance();
  const std::string menu = constants ? constants->scene_Menu : std::string();
  // Index 0 is a valid scene, hence >= 0. Without Constants, or with a menu missing from the build
  // list, the first open level is tried instead.
  if (!menu.empty() && scenes.BuildIndexOf(menu) >= 0) {
    scenes.LoadScene(menu);
    return;
  }
  std::string error;
  if (!HandOverToFirstOpenLevel(error)) {
    platform::LogError("SplashSceneLoader: %s", error.c_str());
    // The failure is also left with the scene manager, so it can be read there as well as in the
    // log.
    scenes.SetLastLoadError("the splash has nothing to load: " + error);
  }
}

}  // namespace game
