#include "game/hud/ui_controller.h"

#include <cmath>
#include <cstdio>

#include "game/core/game_manager.h"
#include "game/weapon/fps_controller.h"
#include "game/weapon/fps_input_controller.h"
#include "game/targets/animal_move.h"
#include "game/targets/animation_event_caller.h"
#include "game/targets/carmove.h"
#include "platform/anim/animator.h"
#include "game/weapon/gun.h"
#include "game/weapon/gun_handdle.h"
#include "game/weapon/zoomed_cam.h"
#include "game/core/pref_keys.h"
#include "game/core/pref_manager.h"
#include "game/hud/audio_turn_off_game_pause.h"
#include "game/hud/result_ads.h"
#include "game/uifx/text_effects.h"
#include "game/hud/enemy_radar.h"
#include "game/services/debug_manager.h"
#include "platform/audio/audio_clip_codec.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/scene/reflect.h"
#include "platform/ui/graphic.h"
#include "platform/ui/panel_animation.h"
#include "platform/ui/slider.h"

namespace game {
namespace {
using platform::Ref;
using platform::SceneObject;
using platform::SetActive;

void SetTimeScale(float scale) { platform::Engine::Current().clock().SetTimeScale(scale); }

void HideAllBanners() { ResultAds::Current().HideAllBanners(); }
void ShowLargeBanner() { ResultAds::Current().ShowLargeBanner(); }
}  // namespace

// ---------------------------------------------------------------------------------------------------
// Text formats

std::string UIController::FormatTimer(float seconds) {
  // Work in whole hundredths so that minutes, seconds and hundredths always agree; the small bias keeps a
  // value such as 0.29 (stored as 0.28999...) from reading one hundredth short.
  const double t = seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
  const long long hundredths = static_cast<long long>(std::floor(t * 100.0 + 1e-3));
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", hundredths / 6000, (hundredths / 100) % 60, hundredths % 100);
  return buf;
}

std::string UIController::FormatClock(float seconds) {
  const double t = seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
  const long long whole = static_cast<long long>(std::floor(t + 1e-5));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld", whole / 60, whole % 60);
  return buf;
}

std::string UIController::FormatScope(float value) {
  return std::to_string(static_cast<int>(std::floor(value * 10.0f)) + 1) + "X";
}

// ---------------------------------------------------------------------------------------------------
// Engine callbacks

void UIController::BStart() {
  instance = this;
  gameui = true;
  if (auto* f = fade.Get()) f->Toggle();
  isPause = false;
  SetTimeScale(1.0f);
  currentScenePart = PrefManager::LoadInt(pref_keys::kCurrentLevel, 0);
}

void UIController::Start() { StartUp(); }

void UIController::StartUp() {
  BStart();
  gm = manager().FindObjectOfType<GameManager>();
  if (GameManager* g = gm.Get()) {
    if (SceneObject* p = g->player.Get()) fpsinput = p->GetComponentInChildren<FPSInputController>(true);
  } else {
    platform::LogError("UIController on %s: there is no level controller in the scene", name().c_str());
  }
  if (auto* s = mouseSenstivitylider.Get())
    if (FPSInputController* in = fpsinput.Get()) s->SetValue(in->sensitivityX);
  audioToggle = GetComponent<AudioTurnOffGamePause>();
  if (auto* health = playerHealth.Get()) {
    FPSController* look = nullptr;
    if (GameManager* g = gm.Get())
      if (SceneObject* p = g->player.Get()) look = p->GetComponentInChildren<FPSController>(true);
    const float maxHealth = look ? look->health : health->maxValue;
    health->SetMinMax(health->minValue, maxHealth);
    health->SetValue(maxHealth);
  }
  if (auto* t = currentLevelText.Get()) t->text = std::to_string(currentScenePart + 1);
  SetActive(miniMap, false);
  overviewCam_ = manager().FindObjectOfType<ZoomedCam>();
}

void UIController::Update() {
  GameManager* g = gm.Get();
  if (g && g->hasTimer) {
    if (auto* t = gameplayTimerText.Get()) t->text = FormatTimer(g->gameplayTimer);
    if (auto* t = timerClockText.Get()) t->text = FormatClock(g->gameplayTimer);
  }

  if (auto* slider = ScopeZoomSlider.Get()) {
    const float v = slider->value();
    if (FPSInputController* in = fpsinput.Get())
      if (GunHanddle* holder = in->gunHanddle.Get()) holder->ZoomAdjust(v);
    if (auto* t = scopeText.Get()) t->text = FormatScope(v);
  }

  // The start view owns the screen until its button is pressed, and the overview camera until it has
  // flown to the player's eyes: a level type that shows the controls at its set-up gets them after the
  // fly-in, the start button stays pressable, and FIRE never floats over the overview's flight.
  if (InGameUI && InGameUI->activeSelf() && (StartViewWaits() || OverviewFliesIn())) InGameUI->SetActive(false);
  if (!gameui) {
    SetActive(InGameUI, false);
    // A cut-away or a result panel has the screen: the play hints go with the controls.
    SetActive(zoomObjective, false);
    SetActive(aimText, false);
  }
  // The ride levels' aiming hint has been followed once the first target is down.
  if (g && g->EnemiesKilled > 0) SetActive(aimText, false);
  BackKey();
}

// The phone's back key (Escape on a desktop) pauses a level in play and resumes it from the pause panel.
void UIController::BackKey() {
  if (!engine()->input().BackKeyDown()) return;
  if (isPause) {
    if (PauseUI && PauseUI->activeSelf()) ResumeGame();
    return;  // a result panel is not left by the back key
  }
  if (gamestart && gameui && InGameUI && InGameUI->activeInHierarchy()) PauseGame();
}

// The scope hints tell the player to raise the scope; once it is up they have done their job.
void UIController::HideFollowedHints() {
  SetActive(zoomObjective, false);
  if (GameManager* g = gm.Get()) SetActive(g->highlightarrow, false);
}

void UIController::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Objective panel and briefs

bool UIController::OverviewFliesIn() const {
  const ZoomedCam* overview = overviewCam_.Get();
  return overview && overview->FlyingIn();
}

bool UIController::StartViewWaits() const {
  if (!showCamUI || !showCamUI->activeInHierarchy()) return false;
  // Any live overview camera will do: the one found at start-up is asked first, the scene searched
  // only when that one is gone or switched off.
  if (const ZoomedCam* known = overviewCam_.Get())
    if (!known->gameObject().IsRemoved() && known->gameObject().activeInHierarchy()) return true;
  return manager().FindObjectOfType<ZoomedCam>() != nullptr;
}

void UIController::HowToPlayOn() {
  if (objectiveShown) return;  // once per level start, however many parts of the start ask for it
  if (StartViewWaits()) {
    objectivePending = true;   // the start view is up: the fly-in to the player's eyes shows it
    return;
  }
  objectiveShown = true;
  objectivePending = false;
  SetActive(objectiveObject, true);
  SetActive(InGameUI, false);
  // The crosshair is drawn over the interface: it would sit in the middle of the objective's text.
  if (objectiveObject)
    if (Gun* rifle = Gun::InUse(manager())) rifle->hideCursor = true;
}

void UIController::HowToPlayOff() {
  GameManager* g = gm.Get();
  if (g && g->hasTimer) StartTimerForChallange();
  // A time attack's set-up leaves the target counter as the scene has it: it reads the hunt's own count
  // from the moment the player starts the clock (the kills rewrite it the same way).
  if (g && g->levelModes == GameManager::LevelType::TimeAttackMode) g->UpdateKillText();
  SetActive(objectiveObject, false);
  SetActive(InGameUI, true);
  if (Gun* rifle = Gun::InUse(manager())) rifle->hideCursor = false;
  if (g && (g->levelModes == GameManager::LevelType::HelicopterMode || g->levelModes == GameManager::LevelType::BoatMode ||
            g->levelModes == GameManager::LevelType::JeepMode))
    if (Gun* rifle = Gun::InUse(manager())) rifle->autoShoot = true;
  const bool walking = FpsMovementLevel();
  if (walking)
    if (SceneObject* p = g ? g->player.Get() : nullptr)
      if (auto* look = p->GetComponentInChildren<FPSController>(true)) SetActive(look->animalDetection, true);
  if (auto* health = playerHealth.Get())
    if (platform::Transform* bar = health->transform().parent()) bar->gameObject().SetActive(walking);
  SetActive(miniMap, walking);
}

void UIController::EnableChallangeBrief() { SetActive(timerBg, true); }

void UIController::EnableCProBrief() {
  // The briefing types itself out when its text carries a typewriter; otherwise it is shown whole.
  if (auto* t = BriefText.Get()) {
    if (auto* typed = t->GetComponent<TypeAutomaticallyNew>()) typed->story = kChallangeBriefStory;
    else if (auto* typing = t->GetComponent<AutoType>()) typing->story = kChallangeBriefStory;
    else t->text = kChallangeBriefStory;
  }
  SetActive(BriefPanel, true);
}

void UIController::StartTimerForChallange() {
  if (GameManager* g = gm.Get(); g && g->hasTimer) g->timerEnabled = true;
  SetActive(BriefPanel, false);
}

void UIController::Brief() { StartRoutine(BriefRoutine()); }

platform::Routine UIController::BriefRoutine() {
  co_await platform::WaitForSeconds(3.0f);
  HowToPlayOn();
}

void UIController::StartGame() {
  // The start button also sends the overview camera on its way: the controls wait for its flight.
  if (!overviewCam_) overviewCam_ = manager().FindObjectOfType<ZoomedCam>();
  SetActive(showCamUI, false);
  SetActive(InGameUI, true);
  gamestart = true;
  if (Gun* rifle = Gun::InUse(manager())) rifle->hideCursor = false;
  if (SceneObject* cam = manager().Find("LevelCam")) cam->SetActive(false);
}

// ---------------------------------------------------------------------------------------------------
// Rifle buttons

void UIController::ScopeToggle() {
  if (betweenScope) return;
  if (FPSInputController* in = fpsinput.Get())
    if (GunHanddle* holder = in->gunHanddle.Get()) holder->Zoom();
  SceneObject* slider = ScopeZoomSlider ? &ScopeZoomSlider->gameObject() : nullptr;
  if (scopeActive) {
    SetActive(ScopeTexture, false);
    if (slider) slider->SetActive(false);
    SetActive(miniMap, FpsMovementLevel());
    scopeActive = false;
  } else {
    SetActive(ScopeTexture, true);
    if (slider) slider->SetActive(true);
    SetActive(miniMap, false);
    scopeActive = true;
    HideFollowedHints();
  }
  if (AudioTurnOffGamePause* sound = audioToggle.Get(); sound && sound->Toggle) PlayOnce(scopeToggleSound);
}

void UIController::Fire() {
  if (FPSInputController* in = fpsinput.Get())
    if (GunHanddle* holder = in->gunHanddle.Get()) holder->Shoot();
}

// ---------------------------------------------------------------------------------------------------
// Notices and voice lines

void UIController::UpdatePlayerHealth(float newHealth) {
  if (auto* s = playerHealth.Get()) s->SetValue(newHealth);
}

void UIController::showAchievementText() {
  // The distance counts up when the text carries a counter (it counts each time it is shown); otherwise
  // it is written at once.
  if (auto* t = achievmentHitText.Get()) {
    const float distance = gm ? gm->killedDistance : 0.0f;
    if (auto* counter = t->GetComponent<Lerptext>()) {
      counter->numberLerp = distance;
      t->gameObject().SetActive(false);  // shown again below: the count starts over
    } else {
      t->text = std::to_string(static_cast<int>(distance));
    }
    t->gameObject().SetActive(true);
  }
}

void UIController::randomKillSounds() { StartRoutine(VoiceLine(killSounds)); }
void UIController::randomMissedSound() { StartRoutine(VoiceLine(missedShotSound)); }

platform::Routine UIController::VoiceLine(std::vector<platform::AudioClipRef> lines) {
  co_await platform::WaitForSeconds(1.0f);
  PlayOnce(walkieSoundEfect);
  co_await platform::WaitForSeconds(1.5f);
  if (!lines.empty()) PlayOnce(lines[static_cast<size_t>(platform::Random::Global().Range(0, static_cast<int>(lines.size())))]);
  co_await platform::WaitForSeconds(0.5f);
  PlayOnce(walkieSoundEfect);
}

void UIController::ShowPartHit(const std::string& hit) {
  if (hit.empty()) return;
  if (auto* image = hitPoint.Get()) image->sprite = hit;
}

void UIController::ShowHitMarker() {
  if (!hitMarker) return;
  SetActive(hitMarker, true);
  StopRoutine(hitMarkerTimer_);
  hitMarkerTimer_ = StartRoutine(HideHitMarkerLater());
}

platform::Routine UIController::HideHitMarkerLater() {
  co_await platform::WaitForSecondsRealtime(kHitMarkerSeconds);
  SetActive(hitMarker, false);
}

void UIController::EnemyAlertedShow() {
  SetActive(EnemyAlertedText, true);
  StartRoutine(HideAlertLater());
}

// The alert is news, not a standing order: it goes after a few seconds of play.
platform::Routine UIController::HideAlertLater() {
  co_await platform::WaitForSeconds(kAlertSeconds);
  SetActive(EnemyAlertedText, false);
}

void UIController::EnemyInvoke() {
  for (SceneObject* o : manager().FindGameObjectsWithTag("Enemy")) {
    carmove* animal = o->GetComponent<carmove>();
    if (!animal || animal->isdead) continue;
    animal->SetEnabled(true);
    if (auto* wander = o->GetComponent<animalMove>()) wander->SetEnabled(false);
  }
}

// ---------------------------------------------------------------------------------------------------
// Pause, resume, restart

void UIController::PauseGame() {
  HideAllBanners();
  isPause = true;
  SetActive(InGameUI, false);
  SetActive(PauseUI, true);
  PlayOnce(buttonTapSound);
  if (Gun* rifle = Gun::InUse(manager())) rifle->hideCursor = true;
  ShowLargeBanner();
  SetTimeScale(0.0f);
}

void UIController::ResumeGame() {
  HideAllBanners();
  if (Gun* rifle = Gun::InUse(manager())) rifle->hideCursor = false;
  PlayOnce(buttonTapSound);
  isPause = false;
  SetActive(InGameUI, true);
  SetActive(PauseUI, false);
  SetTimeScale(1.0f);
  if (auto* s = mouseSenstivitylider.Get())
    if (FPSInputController* in = fpsinput.Get()) in->sensitivityX = in->sensitivityY = s->value();
}

void UIController::Restart() {
  HideAllBanners();
  PlayOnce(buttonTapSound);
  SetActive(currentScenePart % 2 != 0 ? loadingPanel2 : loadingPanel, true);
  StartRoutine(RestartRoutine());
}

platform::Routine UIController::RestartRoutine() {
  co_await platform::WaitForSecondsRealtime(2.0f);  // real time: restart works from the paused menu
  manager().ReloadActiveScene();
}

// ---------------------------------------------------------------------------------------------------
// Result hand-overs

// The victory banner's animation events go on to the level controller's win flow by name.
void UIController::EnableVictoryStars() {
  if (GameManager* g = gm.Get()) g->VictorStar();
}
void UIController::EnableLevelUp() {
  if (GameManager* g = gm.Get()) g->StartRoutine(g->LevelUpRoutine());
}
void UIController::DisableVictory() {
  if (GameManager* g = gm.Get()) g->StartRoutine(g->VictoryFalse());
}


// ---------------------------------------------------------------------------------------------------
// Helpers

void UIController::PlayOnce(const platform::AudioClipRef& clip) {
  if (!clip.IsSet()) return;
  if (auto* source = GetComponent<platform::AudioSource>()) source->PlayOneShot(clip);
}

bool UIController::FpsMovementLevel() const {
  GameManager* g = gm.Get();
  return g && g->currentLevel.fpsMovement;
}

void UIController::Describe(platform::TypeBuilder<UIController>& t) {
  t.Order(kExecutionOrder);
  t.Field("Canvas", &UIController::Canvas)
      .Field("fade", &UIController::fade)
      .Field("showCamUI", &UIController::showCamUI)
      .Field("InGameUI", &UIController::InGameUI)
      .Field("PauseUI", &UIController::PauseUI)
      .Field("ScopeZoomSlider", &UIController::ScopeZoomSlider)
      .Field("scopeText", &UIController::scopeText)
      .Field("ScopeTexture", &UIController::ScopeTexture)
      .Field("achievmentHitText", &UIController::achievmentHitText)
      .Field("noScopeHint", &UIController::noScopeHint)
      .Field("headHitHint", &UIController::headHitHint)
      .Field("EnemyAlertedText", &UIController::EnemyAlertedText)
      .Field("timerBg", &UIController::timerBg)
      .Field("BriefPanel", &UIController::BriefPanel)
      .Field("BriefText", &UIController::BriefText)
      .Field("gameplayTimerText", &UIController::gameplayTimerText)
      .Field("objectiveObject", &UIController::objectiveObject)
      .Field("zoomObjective", &UIController::zoomObjective)
      .Field("aimText", &UIController::aimText)
      .Field("joystick", &UIController::joystick)
      .Field("playerHealth", &UIController::playerHealth)
      .Field("miniMap", &UIController::miniMap)
      .Field("hitPoint", &UIController::hitPoint)
      .Field("hitMarker", &UIController::hitMarker)
      .Field("currentLevelText", &UIController::currentLevelText)
      .Field("mouseSenstivitylider", &UIController::mouseSenstivitylider)
      .Field("loadingPanel", &UIController::loadingPanel)
      .Field("loadingPanel2", &UIController::loadingPanel2)
      .Field("buttonTapSound", &UIController::buttonTapSound)
      .Field("scopeToggleSound", &UIController::scopeToggleSound)
      .Field("walkieSoundEfect", &UIController::walkieSoundEfect)
      .Field("killSounds", &UIController::killSounds)
      .Field("missedShotSound", &UIController::missedShotSound)
      .Field("OnFootUI", &UIController::OnFootUI)
      .Field("DriveMobUI", &UIController::DriveMobUI)
      .Field("fireBlock", &UIController::fireBlock)
      .Field("fireTimer", &UIController::fireTimer)
      .Field("targetsPanel", &UIController::targetsPanel)
      .Field("clawMarks", &UIController::clawMarks)
      .Field("LevelFailedP", &UIController::LevelFailedP)
      .Field("LevelCompleteP", &UIController::LevelCompleteP)
      .Field("coinsPanel", &UIController::coinsPanel)
      .Field("treasureChest", &UIController::treasureChest)
      .Field("treasureChestTop", &UIController::treasureChestTop)
      .Field("coinParticle", &UIController::coinParticle)
      .Field("completeCameracoinEffect", &UIController::completeCameracoinEffect)
      .Field("gunUnlockedPanel", &UIController::gunUnlockedPanel)
      .Field("gunUnlockedCamera", &UIController::gunUnlockedCamera)
      .Field("gunsUnlockedModel", &UIController::gunsUnlockedModel)
      .Field("bonusLevelPopup", &UIController::bonusLevelPopup)
      .Field("totalheadShotCount", &UIController::totalheadShotCount)
      .Field("rIADTimerImage", &UIController::rIADTimerImage)
      .Field("rIADTimerText", &UIController::rIADTimerText)
      .Field("BefText", &UIController::BefText)
      .Field("levelCompleteTexts", &UIController::levelCompleteTexts)
      .Field("distanceText", &UIController::distanceText)
      .Field("perfectText", &UIController::perfectText)
      .Field("animalKilledText", &UIController::animalKilledText)
      .Field("levelupText", &UIController::levelupText)
      .Field("coinsGainedText", &UIController::coinsGainedText)
      .Field("levelText", &UIController::levelText)
      .Field("levellSlider", &UIController::levellSlider)
      .Field("levelUpReward", &UIController::levelUpReward)
      .Field("bgPanel", &UIController::bgPanel)
      .Field("levelUpPanel", &UIController::levelUpPanel)
      .Field("modeUnlockedPanel", &UIController::modeUnlockedPanel)
      .Field("safariUnlock", &UIController::safariUnlock)
      .Field("trophyUnlock", &UIController::trophyUnlock)
      .Field("timerClockText", &UIController::timerClockText)
      .Field("enemyRadar", &UIController::enemyRadar);
  t.Call("HowToPlayOn", &UIController::HowToPlayOn)
      .Call("HowToPlayOff", &UIController::HowToPlayOff)
      .Call("EnableChallangeBrief", &UIController::EnableChallangeBrief)
      .Call("EnableCProBrief", &UIController::EnableCProBrief)
      .Call("StartTimerForChallange", &UIController::StartTimerForChallange)
      .Call("Brief", &UIController::Brief)
      .Call("StartGame", &UIController::StartGame)
      .Call("ScopeToggle", &UIController::ScopeToggle)
      .Call("ScopDelay", &UIController::ScopDelay)
      .Call("Fire", &UIController::Fire)
      .Call("firedown", &UIController::firedown)
      .Call("fireup", &UIController::fireup)
      .Call("UpdatePlayerHealth", &UIController::UpdatePlayerHealth)
      .Call("showAchievementText", &UIController::showAchievementText)
      .Call("randomKillSounds", &UIController::randomKillSounds)
      .Call("randomMissedSound", &UIController::randomMissedSound)
      .Call("EnemyAlertedShow", &UIController::EnemyAlertedShow)
      .Call("EnemyInvoke", &UIController::EnemyInvoke)
      .Call("PauseGame", &UIController::PauseGame)
      .Call("ResumeGame", &UIController::ResumeGame)
      .Call("Restart", &UIController::Restart)
      .Call("EnableVictoryStars", &UIController::EnableVictoryStars)
      .Call("EnableLevelUp", &UIController::EnableLevelUp)
      .Call("DisableVictory", &UIController::DisableVictory)
      .Call("ShowLevelFailed", &UIController::ShowLevelFailed)
      .Call("ShowUnlockedGun", &UIController::ShowUnlockedGun)
      .Call("ClaimUnlockedGun", &UIController::ClaimUnlockedGun)
      .Call("ShowCoinsAddedPanel", &UIController::ShowCoinsAddedPanel)
      .Call("StartCoinTimer", &UIController::StartCoinTimer)
      .Call("WatchCoinAd", &UIController::WatchCoinAd)
      .Call("WatchCoinAd2X", &UIController::WatchCoinAd2X)
      .Call("ShowLevelComplete", &UIController::ShowLevelComplete)
      .Call("EnableCompleteTexts", &UIController::EnableCompleteTexts)
      .Call("ShowBonusLevelPanel", &UIController::ShowBonusLevelPanel)
      .Call("LoadNextLevel", &UIController::LoadNextLevel)
      .Call("BackToMM", &UIController::BackToMM);
}

}  // namespace game
