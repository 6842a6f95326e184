#pragma once
// ResultPanelButtons: the result panels' own buttons and animation ends reach the HUD controller through
// this component on the panels' root. The panels are a template copied into the gameplay scene, so their
// bindings name this root instead of the scene's HUD object; each operation passes the call on to
// UIController::instance (a missing HUD is logged and the call dropped).
// Relies on: UIController. Never: decides anything itself.
#include "platform/scene/behaviour.h"

namespace game {

class UIController;

class ResultPanelButtons final : public platform::Behaviour {
 public:
  void EnableVictoryStars();
  void EnableLevelUp();
  void DisableVictory();
  void ClaimUnlockedGun();
  void StartCoinTimer();
  void WatchCoinAd();
  void WatchCoinAd2X();
  void ShowLevelComplete();
  void EnableCompleteTexts();
  void LoadNextLevel();
  void BackToMM();
  void Restart();

  static void Describe(platform::TypeBuilder<ResultPanelButtons>& t);

 private:
  [[nodiscard]] UIController* Hud(const char* operation) const;
};

}  // namespace game
