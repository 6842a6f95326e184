/*
 * Stops the game clock under a nesting count and resets the advertising statics.
 */
#include "game/services/ad_support.h"

#include "game/services/app_open_ad_manager.h"
#include "game/services/petrel_manager.h"

namespace game {

void AdTimeHold::Begin() {
  if (!platform::Engine::HasCurrent()) return;
  platform::Clock& clock = platform::Engine::Current().clock();
  // Saved at the first Begin only: a nested one would save the 0 set below, and time would stay
  // stopped.
  if (depth_++ == 0) saved_ = clock.timeScale();
  clock.SetTimeScale(0.0f);
}

void AdTimeHold::End() {
  if (depth_ == 0 || !platform::Engine::HasCurrent()) return;
  if (--depth_ == 0) platform::Engine::Current().clock().SetTimeScale(saved_);
}

void ResetAdProcessState() {
  AdTimeHold::Reset();
  VarnAdsManager::Reset();
  AppOpenAdManager::_bShowOpenAppNow = true;
}

}  // namespace game
