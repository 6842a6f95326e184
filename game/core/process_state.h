#pragma once
// ProcessState: everything of the game that lives for the whole process rather than with a scene or an
// engine, in one place with one reset. The game's rules reach these values under their own names
// (`weaponselection::gunumber`, `GameManager::instance`, `UIController::isPause`, ...), which are
// references into this one object; the storage and the reset are here.
//   - the rifle and skin the menu chose (the one thing besides the preferences store that passes from the
//     menu to a gameplay scene);
//   - the singletons' handles (they read as unset once their objects are gone) and the HUD's flags;
//   - the action camera's first physics step length; the latch of the level whose win has started;
//   - the splash scene's first-entry flag, the mission objects' failure and landing flags;
//   - the progress store's caches (PrefManager) and the map records' run-time flags (`completed`);
//   - the record of haptic pulses.
// ResetProcessState puts all of it back as a fresh start of the game has it: what a restart of the game
// in the same process, and every test that starts a fresh engine, call.
// Relies on: MapStore (its records stay; only their run-time flags are reset). Never: touches the
// preferences store or any scene object.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/scene/ref.h"

namespace game {

class GameManager;
class UIController;
class MapStore;
class MainMenuController;

struct ProcessState {
  ProcessState();
  ~ProcessState();
  ProcessState(ProcessState&&) noexcept;
  ProcessState& operator=(ProcessState&&) noexcept;

  // The rifle and skin chosen in the menu, 1-based (weaponselection).
  int32_t gunumber = 1;
  int32_t skinnumber = 1;
  bool gameplayStarted = false;  // a level was started from the menu (MainMenuController)

  // The level controller and the HUD of the current gameplay scene.
  platform::Ref<GameManager> gameManager;
  platform::Ref<UIController> uiController;
  bool isPause = false;    // a menu or result panel paused the game (UIController)
  bool gamestart = false;  // the level has started (UIController)

  float initialFixedTimeStep = 1.0f;        // AS_ActionCamera: the step length found at the first start
  platform::Ref<GameManager> winStartedOn;  // the level controller whose win has already started

  bool logoGameStart = true;           // LogoIntro::GameStart: the first menu entry of the run
  bool missionFailed = false;          // ObjectCollision::failedtrue
  bool landingCompleteCalled = false;  // LandBox::levelcompletecall

  // The main menu: its controller, whether "ZideAppOpen" went out.
  platform::Ref<MainMenuController> mainMenu;
  bool menuAppOpen = false;

  // PrefManager's caches: a key's first load reads the store, later loads answer from here.
  std::unordered_map<std::string, bool> boolPrefs;
  std::unordered_map<std::string, int32_t> intPrefs;
  std::unordered_map<std::string, float> floatPrefs;
  std::unordered_map<std::string, std::string> stringPrefs;

  // The map records, one store per content folder, read once and kept for the process.
  std::unordered_map<std::string, std::unique_ptr<MapStore>> mapStores;
};

[[nodiscard]] ProcessState& TheProcessState();

// Everything above back to its start-of-process value; the map stores stay (their records are shared by
// pointer) with their run-time flags cleared, and the record of haptic pulses is emptied.
void ResetProcessState();

}  // namespace game
