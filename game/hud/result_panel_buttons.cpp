/*
 * Forwards the result panels' operations to the HUD controller that is live at the moment of the
 * call. Each public operation is generated by one macro, which asks Hud for the controller and
 * calls the method of the same name on it. Describe then publishes those operations as callable by
 * name.
 */
#include "game/hud/result_panel_buttons.h"

#include "game/hud/ui_controller.h"
#include "platform/core/log.h"
#include "platform/scene/reflect.h"

namespace game {

// Looked up afresh on every call, so no pointer to an earlier scene's controller is kept.
UIController* ResultPanelButtons::Hud(const char* operation) const {
  UIController* hud = UIController::instance.Get();
  if (!hud) platform::LogError("ResultPanelButtons on %s: no HUD controller for %s", name().c_str(), operation);
  return hud;
}

// The operation's name serves as method here, method on UIController and, through #op, text for
// the log, so both classes must spell it alike.
#define LONGSHOT_FORWARD(op) \
  void ResultPanelButtons::op() { \
    if (UIController* hud = Hud(#op)) hud->op(); \
  }
LONGSHOT_FORWARD(EnableVictoryStars)
LONGSHOT_FORWARD(EnableLevelUp)
LONGSHOT_FORWARD(DisableVictory)
LONGSHOT_FORWARD(ClaimUnlockedGun)
LONGSHOT_FORWARD(StartCoinTimer)
LONGSHOT_FORWARD(WatchCoinAd)
LONGSHOT_FORWARD(WatchCoinAd2X)
LONGSHOT_FORWARD(ShowLevelComplete)
LONGSHOT_FORWARD(EnableCompleteTexts)
LONGSHOT_FORWARD(LoadNextLevel)
LONGSHOT_FORWARD(BackToMM)
LONGSHOT_FORWARD(Restart)
#undef LONGSHOT_FORWARD

void ResultPanelButtons::Describe(platform::TypeBuilder<ResultPanelButtons>& t) {
  using C = ResultPanelButtons;
  // A new operation needs its declaration, a LONGSHOT_FORWARD line and an entry here.
  t.Call("EnableVictoryStars", &C::EnableVictoryStars)
      .Call("EnableLevelUp", &C::EnableLevelUp)
      .Call("DisableVictory", &C::DisableVictory)
      .Call("ClaimUnlockedGun", &C::ClaimUnlockedGun)
      .Call("StartCoinTimer", &C::StartCoinTimer)
      .Call("WatchCoinAd", &C::WatchCoinAd)
      .Call("WatchCoinAd2X", &C::WatchCoinAd2X)
      .Call("ShowLevelComplete", &C::ShowLevelComplete)
      .Call("EnableCompleteTexts", &C::EnableCompleteTexts)
      .Call("LoadNextLevel", &C::LoadNextLevel)
      .Call("BackToMM", &C::BackToMM)
      .Call("Restart", &C::Restart);
}

}  // namespace game
