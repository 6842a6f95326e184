// The menu controller's designer fields and the operations its buttons are bound to.
#include <variant>

#include "game/menu/level_button.h"
#include "game/menu/main_menu_controller.h"
#include "platform/audio/audio_clip_codec.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/reflect.h"
#include "platform/ui/graphic.h"
#include "platform/ui/panel_animation.h"
#include "platform/ui/scroll_rect.h"

namespace game {
namespace {

// Turns a bound argument into a flag. A stored bool is used as it is; another kind goes through
// ValueAsInt and counts as true unless that gives 0, so a binding may carry 1 for true and 0 for
// false.
bool AsFlag(const platform::Value& v) {
  if (const bool* b = std::get_if<bool>(&v)) return *b;
  return platform::ValueAsInt(v) != 0;
}

}  // namespace

// Fills the type's tables in three steps: the fields, the operations whose method can be named
// directly, and the handlers that must first turn the argument into a flag or choose between a
// default and a given value.
void MainMenuController::Describe(platform::TypeBuilder<MainMenuController>& t) {
  using C = MainMenuController;
  // The string is the name by which the scene data reaches the member, so it keeps the member's
  // exact spelling, as in "tropyButton" and "inTWeen"-style names; changing one cuts off data
  // saved under the old name. Working state such as `currentMap`, `inTWeen`, `mapData` and
  // `audioSource` is left out, because the code sets it while the menu runs.
  t.Field("loadingSplash", &C::loadingSplash)
      .Field("loadingSplash2", &C::loadingSplash2)
      .Field("clickSound", &C::clickSound)
      .Field("woshSound", &C::woshSound)
      .Field("mainMenuPanel", &C::mainMenuPanel)
      .Field("gunSelectionPanel", &C::gunSelectionPanel)
      .Field("levelSelectPanel", &C::levelSelectPanel)
      .Field("ModeSelectionPanel", &C::ModeSelectionPanel)
      .Field("marketPanel", &C::marketPanel)
      .Field("exitPanel", &C::exitPanel)
      .Field("mainmenu3D", &C::mainmenu3D)
      .Field("gunCamera", &C::gunCamera)
      .Field("gunselection", &C::gunselection)
      .Field("gunselectioncanvas", &C::gunselectioncanvas)
      .Field("fadePanel", &C::fadePanel)
      .Field("mainmenuButtonsTween", &C::mainmenuButtonsTween)
      .Field("coins", &C::coins)
      .Field("coinTexts", &C::coinTexts)
      .Field("gunManager", &C::gunManager)
      .Field("currentMapImage", &C::currentMapImage)
      .Field("prevMapImage", &C::prevMapImage)
      .Field("mapBG", &C::mapBG)
      .Field("currentMapName", &C::currentMapName)
      .Field("prevMapName", &C::prevMapName)
      .Field("currentMapLockedText", &C::currentMapLockedText)
      .Field("mapLockedImage", &C::mapLockedImage)
      .Field("nextMapArrow", &C::nextMapArrow)
      .Field("backMapArrow", &C::backMapArrow)
      .Field("currentLevelText", &C::currentLevelText)
      .Field("prevLevelText", &C::prevLevelText)
      .Field("currentLevelDescription", &C::currentLevelDescription)
      .Field("currentLevelLockedText", &C::currentLevelLockedText)
      .Field("levelLocked", &C::levelLocked)
      .Field("nextLevelArrow", &C::nextLevelArrow)
      .Field("backLevelArrow", &C::backLevelArrow)
      .Field("startButton", &C::startButton)
      .Field("watchLevelAd", &C::watchLevelAd)
      .Field("watchLevelAdText", &C::watchLevelAdText)
      .Field("modeSelection", &C::modeSelection)
      .Field("levelButtons", &C::levelButtons)
      .Field("levelScrollBar", &C::levelScrollBar)
      .Field("tropyButton", &C::tropyButton)
      .Field("mapArea", &C::mapArea)
      .Field("mapArea2", &C::mapArea2)
      .Field("levelArea", &C::levelArea)
      .Field("levels", &C::levels)
      .Field("rewardCompletePanel", &C::rewardCompletePanel)
      .Field("coinImage", &C::coinImage)
      .Field("watchLevelAdTextMode1", &C::watchLevelAdTextMode1)
      .Field("watchLevelAdTextMode2", &C::watchLevelAdTextMode2)
      .Field("watchLevelAdMode1", &C::watchLevelAdMode1)
      .Field("watchLevelAdMode2", &C::watchLevelAdMode2)
      .Field("modeUnlockPanel", &C::modeUnlockPanel)
      .Field("modeUnlockTime", &C::modeUnlockTime);
  // The methods in this chain take nothing or one int and have no overload, so a plain member
  // pointer names them without doubt. A method with a bool parameter or a second overload belongs
  // in the handlers below instead; `&C::ChangeLevel`, for instance, could mean the bool version or
  // the LevelButton one.
  t.Call("Play", &C::Play)
      .Call("MMToModeSelection", &C::MMToModeSelection)
      .Call("GunSelectionToModeSelection", &C::GunSelectionToModeSelection)
      .Call("GunSelectionBack", &C::GunSelectionBack)
      .Call("ModeSelectionBack", &C::ModeSelectionBack)
      .Call("LevelselectionBack", &C::LevelselectionBack)
      .Call("BackToMM", &C::BackToMM)
      .Call("CloseExitPanel", &C::CloseExitPanel)
      .Call("OpenExitPanel", &C::OpenExitPanel)
      .Call("CloseGame", &C::CloseGame)
      .Call("Quit", &C::Quit)
      .Call("More", &C::More)
      .Call("Rate", &C::Rate)
      .Call("PlayWoshSound", &C::PlayWoshSound)
      .Call("Gunselection", &C::Gunselection)
      .Call("StartLevel", &C::StartLevel)
      .Call("CoinsUpdate", &C::CoinsUpdate)
      .Call("MainButtonsTween", &C::MainButtonsTween)
      .Call("ChangeMapToIndex", &C::ChangeMapToIndex)
      .Call("ChangeModeSelection", &C::ChangeModeSelection)
      .Call("ChangeLevelToIndex", &C::ChangeLevelToIndex)
      .Call("LoadNextLevel", &C::LoadNextLevel)
      .Call("StartLevelQuick", &C::StartLevelQuick)
      .Call("clickbut", &C::clickbut)
      .Call("RewardClick", &C::RewardClick)
      .Call("RewardedVideoComplete", &C::RewardedVideoComplete)
      .Call("CloseRewardCompletePanel", &C::CloseRewardCompletePanel)
      .Call("StopModeUnlockRoutine", &C::StopModeUnlockRoutine)
      .Call("LoadLevelUnlockAdQuick", &C::LoadLevelUnlockAdQuick);
  // Operations with a true/false argument, and the offer buttons' overload: without an argument the
  // current mode, with one the mode it names.
  auto& calls = t.type().calls;
  // The flag means close: a button bound with true hides the coin shop, and one bound with false
  // opens it. The cast down from Behaviour is unchecked, here and in the handlers below, so this
  // table may only be used with a MainMenuController.
  calls["OpenMarketPanel"] = [](platform::Behaviour& b, const platform::Value& v) { static_cast<C&>(b).OpenMarketPanel(AsFlag(v)); };
  calls["ChangeMap"] = [](platform::Behaviour& b, const platform::Value& v) { static_cast<C&>(b).ChangeMap(AsFlag(v)); };
  // AsFlag returns a bool, which picks the ChangeLevel overload that steps through the carousel.
  // The overload taking a LevelButton is not reachable by name; LevelButton::SelectLevel calls it
  // directly.
  calls["ChangeLevel"] = [](platform::Behaviour& b, const platform::Value& v) { static_cast<C&>(b).ChangeLevel(AsFlag(v)); };
  // The key repeats the method's own spelling, letter for letter, since a binding finds the
  // operation by this string.
  calls["RecieveLevelUnlockReward"] = [](platform::Behaviour& b, const platform::Value& v) {
    static_cast<C&>(b).RecieveLevelUnlockReward(AsFlag(v));
  };
  // The map page's play button opens the map shown in the carousel; a fixed argument names a map.
  calls["ModeToLevelSection"] = [](platform::Behaviour& b, const platform::Value& v) {
    C& menu = static_cast<C&>(b);
    // An empty argument reads `currentMap` at the moment of the press, not when the table is
    // built, so it follows the carousel. With the carousel on map 1, an empty argument opens map
    // 1, while a fixed 0 opens map 0 regardless.
    menu.ModeToLevelSection(std::holds_alternative<std::monostate>(v) ? menu.currentMap : platform::ValueAsInt(v));
  };
  calls["LoadLevelUnlockAd"] = [](platform::Behaviour& b, const platform::Value& v) {
    // Only an empty argument counts as missing. A bound 0 is a value, so it calls the overload
    // with mode 0 and does not fall back to the current mode.
    if (std::holds_alternative<std::monostate>(v)) static_cast<C&>(b).LoadLevelUnlockAd();
    else static_cast<C&>(b).LoadLevelUnlockAd(platform::ValueAsInt(v));
  };
}

}  // namespace game
