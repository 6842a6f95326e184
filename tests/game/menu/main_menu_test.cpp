// The main menu on its real scene (content/scenes/MainMenu.json, with the real map records), in a small
// content folder whose gameplay scene is empty: the fresh-install state, the back key on every panel,
// coming back from a level, the start of a level, the rewarded unlocks of modes and levels with their
// events, free coins and the store links. Advertising goes to a recorder that answers rewarded requests
// as the test says.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <set>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/constants.h"
#include "game/core/map_store.h"
#include "game/core/pref_keys.h"
#include "game/core/pref_manager.h"
#include "game/menu/level_button.h"
#include "game/menu/main_menu_controller.h"
#include "game/menu/menu_ads.h"
#include "game/services/fb_analytics.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/transform.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "tests/game/core/gameplay_host.h"

namespace {

using game::MainMenuController;
using game::PrefManager;
namespace keys = game::pref_keys;

std::string ReadRepoFile(const std::string& relative) {
  const char* dir = std::getenv("LONGSHOT_CONTENT_DIR");
  std::ifstream in(std::string(dir ? dir : "content") + "/" + relative);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every advertising request of the menu, in order; rewarded ones are answered by `rewarded`.
class AdRecorder final : public game::MenuAds {
 public:
  enum class Answer { Success, Failure };
  Answer rewarded = Answer::Success;
  std::vector<std::string> calls;

  [[nodiscard]] bool FacadePresent() const override { return true; }
  void ShowBanner(platform::AdPosition p) override { calls.push_back(std::string("banner ") + platform::AdPositionName(p)); }
  void ShowMediumRectangle(platform::AdPosition p) override {
    calls.push_back(std::string("medium rectangle ") + platform::AdPositionName(p));
  }
  void HideAllBanners() override { calls.push_back("hide all"); }
  void ShowInterstitial() override { calls.push_back("interstitial"); }
  void ShowRewardedAd(std::function<void()> onSuccess, std::function<void()> onFail) override {
    calls.push_back("rewarded");
    if (rewarded == Answer::Success) onSuccess();
    else onFail();
  }
  [[nodiscard]] int Count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls) n += c == call;
    return n;
  }
};

class MainMenu : public testing::Test {
 protected:
  MainMenu() : game_(Config()) {
    game::MenuAds::Set(&ads_);
    game_.services().analytics().Configure({0.1f, platform::DependencyStatus::Available});
    game_.scenes().SetSceneList({"MainMenu", "Jungle"});
    platform::SceneObject* services = game_.scenes().CreateObject("services");
    auto* constants = services->AddComponent<game::Constants>();
    constants->scene_Menu = "MainMenu";
    constants->scene_Jungle = "Jungle";
    constants->scene_Desert = "Jungle";
    constants->moregames = "https://games.example/longshot";
    constants->rateus = "file:///etc/passwd";
    services->AddComponent<game::FbAnalytics>();
    EXPECT_TRUE(game_.StepUntilAnalyticsAnswered());
  }
  ~MainMenu() override {
    game::MenuAds::Set(nullptr);
    game::ResetProcessState();
  }

  platform::EngineConfig Config() {
    content_.WriteFile("scenes/MainMenu.json", ReadRepoFile("scenes/MainMenu.json"));
    content_.WriteFile("scenes/Jungle.json", R"({"objects": [{"id": "level", "components": []}]})");
    // Every map the shipped index lists, so the carousels see the game's own maps.
    const std::string index = ReadRepoFile("maps/index.json");
    content_.WriteFile("maps/index.json", index);
    const nlohmann::json listed = nlohmann::json::parse(index);
    for (const auto& map : listed.at("maps")) {
      const std::string file = "maps/" + map.get<std::string>() + ".json";
      content_.WriteFile(file, ReadRepoFile(file));
    }
    content_.WriteFile("audio/clips.json", ReadRepoFile("audio/clips.json"));
    content_.WriteFile("templates/menu_weapon_selection.json", ReadRepoFile("templates/menu_weapon_selection.json"));
    return platform::EngineConfig{"", content_.path()};
  }

  // Loads the menu and lets its start-up and the level buttons' appearance run.
  MainMenuController& OpenMenu() {
    EXPECT_TRUE(game_.scenes().LoadSceneNow("MainMenu")) << game_.scenes().lastLoadError();
    game_.StepSeconds(2.0f);
    MainMenuController* menu = MainMenuController::instance.Get();
    EXPECT_NE(menu, nullptr);
    return *menu;
  }
  // Any object of the menu's canvas by name, shown or hidden.
  platform::SceneObject& Object(const char* id) {
    for (platform::RectTransform* r : game_.scenes().FindObjectsOfType<platform::RectTransform>(true))
      if (r->gameObject().name() == id) return r->gameObject();
    ADD_FAILURE() << "no " << id;
    return *game_.scenes().CreateObject(id);
  }
  bool Shown(const char* id) {
    // The rifle selection is the rifle panel's template; its object is the controller's to name.
    if (std::string(id) == "gunSelectionPanel") return MainMenuController::instance.Get()->gunSelectionPanel.Get()->activeInHierarchy();
    return Object(id).activeInHierarchy();
  }
  std::string TextOf(const char* id) { return Object(id).GetComponent<platform::Text>()->text; }
  int Events(const std::string& name) {
    int n = 0;
    for (const auto& e : game_.services().analytics().events()) n += e.name == name;
    return n;
  }
  // Coin pictures on the screen (the flying coins are copies of one), by object.
  std::set<std::pair<uint32_t, uint32_t>> Coins() {
    std::set<std::pair<uint32_t, uint32_t>> out;
    for (platform::Image* i : game_.scenes().FindObjectsOfType<platform::Image>())
      if (i->sprite == "coin") out.insert({i->gameObject().Id().index, i->gameObject().Id().generation});
    return out;
  }
  int StoredInt(const std::string& key, int fallback) { return game_.engine().prefs().GetInt(key, fallback); }
  void PressBackKey() {
    game_.engine().input().FeedKey(platform::Key::Escape, true);
    game_.Step();
    game_.engine().input().FeedKey(platform::Key::Escape, false);
    game_.Step();
  }

  testing_support::TempDir content_;
  gameplay_test::GameplayHost game_;
  AdRecorder ads_;
};

TEST_F(MainMenu, AFreshInstallHasNoCoinsAndOnlyTheFirstFreeRoamLevelOpen) {
  MainMenuController& menu = OpenMenu();
  EXPECT_EQ(TextOf("mainMenuPanelCoinBarText"), "0");
  EXPECT_EQ(StoredInt(keys::UnlockedLevelMap(0, 2), -5), 0);  // the key exists now
  EXPECT_EQ(PrefManager::LoadInt(keys::UnlockedLevelMap(0, 0), -1), -1);
  EXPECT_EQ(PrefManager::LoadInt(keys::UnlockedLevelMap(0, 1), -1), -1);
  EXPECT_EQ(PrefManager::LoadInt(keys::kPlayerLevel, 1), 1);
  EXPECT_EQ(menu.currentMode, 2);
  ASSERT_EQ(menu.levelButtons.size(), 12u);
  const size_t levels = menu.mapData[0]->modes[2].levelDescriptions.size();
  for (size_t i = 0; i < menu.levelButtons.size(); ++i) {
    game::LevelButton* b = menu.levelButtons[i].Get();
    SCOPED_TRACE(i);
    EXPECT_EQ(b->gameObject().activeSelf(), i < levels);
    if (i >= levels) continue;
    EXPECT_EQ(b->unlocked, i == 0);
    EXPECT_EQ(b->lockImg.Get()->activeSelf(), i != 0);
    EXPECT_EQ(b->text.Get()->GetComponent<platform::Text>()->text, "LEVEL " + std::to_string(i + 1));
  }
  // The first menu entry of the process: the main menu, the app-open event after a second, once.
  EXPECT_TRUE(Shown("mainMenuPanel"));
  EXPECT_FALSE(Shown("gunSelectionPanel"));
  EXPECT_EQ(Events("ZideAppOpen"), 1);
  EXPECT_EQ(ads_.calls.front(), "banner top-left");
}

TEST_F(MainMenu, TheBackKeyOpensTheExitPanelOnEveryPanelAndNeverNavigates) {
  const char* panels[] = {"mainMenuPanel", "gunSelectionPanel", "ModeSelectionPanel", "levelSelectPanel", "marketPanel"};
  const char* all[] = {"mainMenuPanel", "gunSelectionPanel", "ModeSelectionPanel", "levelSelectPanel"};
  int opened = 0;
  for (const char* panel : panels) {
    SCOPED_TRACE(panel);
    OpenMenu();
    MainMenuController& menu = *MainMenuController::instance.Get();
    auto panelObject = [&](const std::string& p) -> platform::SceneObject& {
      return p == "gunSelectionPanel" ? *menu.gunSelectionPanel.Get() : Object(p.c_str());
    };
    for (const char* p : all) panelObject(p).SetActive(false);
    panelObject(panel).SetActive(true);
    PressBackKey();
    ++opened;
    EXPECT_TRUE(Shown("exitPanel"));
    EXPECT_LT(Object("exitPanel").transform().localScale().x, 0.5f);  // it grows from nothing
    game_.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Object("exitPanel").transform().localScale().x, 1.0f);
    EXPECT_TRUE(Shown(panel));
    EXPECT_EQ(Events("ZideExitPanelOpen"), opened);
    MainMenuController::instance.Get()->CloseExitPanel();
    EXPECT_FALSE(Shown("exitPanel"));
  }
}

TEST_F(MainMenu, ComingBackFromALevelOpensTheRifleSelectionBehindTheCoverWithItsBanners) {
  MainMenuController::gameplayStarted = true;
  OpenMenu();  // two seconds in: the fade wait is over, the cover is up
  EXPECT_TRUE(Shown("gunSelectionPanel"));
  EXPECT_FALSE(Shown("mainMenuPanel"));
  EXPECT_TRUE(Shown("loadingSplash"));
  EXPECT_EQ(ads_.Count("medium rectangle top-right"), 1);
  EXPECT_EQ(Events("ZideGunSelectionOpened"), 0);
  game_.StepSeconds(7.0f);
  EXPECT_FALSE(Shown("loadingSplash"));
  EXPECT_EQ(Events("ZideGunSelectionOpened"), 1);
  EXPECT_EQ(ads_.calls.back(), "banner top-left");
  // A second press while nothing runs goes on; two quick presses of NEXT open the mode selection once.
  MainMenuController& menu = *MainMenuController::instance.Get();
  menu.GunSelectionToModeSelection();
  menu.GunSelectionToModeSelection();
  game_.StepSeconds(9.0f);
  EXPECT_TRUE(Shown("ModeSelectionPanel"));
  EXPECT_EQ(ads_.Count("interstitial"), 1);
  EXPECT_EQ(Events("ZideModeSelectionOpened"), 1);
}

TEST_F(MainMenu, HomeFromTheLevelSelectionBringsBackTheMainMenusPlayButton) {
  MainMenuController& menu = OpenMenu();
  menu.Play();
  game_.StepSeconds(9.0f);
  menu.GunSelectionToModeSelection();
  game_.StepSeconds(9.0f);
  menu.ModeToLevelSection(0);
  game_.StepSeconds(1.0f);
  ASSERT_TRUE(Shown("levelSelectPanel"));
  menu.BackToMM();
  game_.StepSeconds(1.0f);
  EXPECT_TRUE(Shown("mainMenuPanel"));
  EXPECT_FALSE(Shown("levelSelectPanel"));
  EXPECT_TRUE(Shown("playButton"));
  EXPECT_FLOAT_EQ(Object("playButton").transform().localScale().x, 1.0f);
}

TEST_F(MainMenu, ALevelButtonWritesTheSelectionAndLoadsTheLevelsScene) {
  struct Case {
    int level;
    bool heli;
    int kills;
  };
  // Level 0 of free roam is a normal hunt, level 3 the helicopter ride (three kills).
  for (const Case c : {Case{0, false, 0}, Case{3, true, 3}}) {
    SCOPED_TRACE(c.level);
    MainMenuController::gameplayStarted = false;
    MainMenuController& menu = OpenMenu();
    PrefManager::SaveInt(keys::UnlockedLevelMap(0, 2), 8);  // every level of free roam open
    const int opened = Events("ZideLevelSelectionOpened");
    menu.ModeToLevelSection(0);
    game_.StepSeconds(2.0f);
    EXPECT_TRUE(Shown("levelSelectPanel"));
    EXPECT_EQ(Events("ZideLevelSelectionOpened"), opened + 1);
    game::LevelButton* b = menu.levelButtons[static_cast<size_t>(c.level)].Get();
    ASSERT_TRUE(b->unlocked);
    b->SelectLevel();
    EXPECT_TRUE(MainMenuController::gameplayStarted);
    game_.StepSeconds(6.5f);
    EXPECT_EQ(game_.scenes().activeScene().name(), "MainMenu");
    game_.StepSeconds(1.0f);
    EXPECT_EQ(game_.scenes().activeScene().name(), "Jungle");
    EXPECT_EQ(StoredInt(keys::kCurrentMap, -1), 0);
    EXPECT_EQ(StoredInt(keys::kCurrentMode, -1), 2);
    EXPECT_EQ(StoredInt(keys::kCurrentLevel, -1), c.level);
    EXPECT_EQ(StoredInt(keys::kNextHeli, -1), c.heli ? 1 : 0);
    EXPECT_EQ(StoredInt(keys::kNextBoat, -1), 0);
    if (c.heli) {
      EXPECT_EQ(StoredInt(keys::kLevelKills, -1), c.kills);
    }
    EXPECT_EQ(ads_.calls.back(), "hide all");  // no interstitial at the start of a level
  }
}

TEST_F(MainMenu, TheModePopUpCountsDownOnceAndItsAdvertisementOpensTheModeAtOnce) {
  MainMenuController& menu = OpenMenu();
  menu.ChangeModeSelection(1);  // Animal Hunt: its first level waits on free roam
  EXPECT_TRUE(Shown("modeUnlockPanel"));
  EXPECT_EQ(TextOf("modeUnlockTime"), "5");
  game_.StepSeconds(2.05f);
  EXPECT_EQ(TextOf("modeUnlockTime"), "3");
  EXPECT_EQ(ads_.Count("rewarded"), 0);
  game_.StepSeconds(3.1f);
  EXPECT_FALSE(Shown("modeUnlockPanel"));
  EXPECT_EQ(ads_.Count("rewarded"), 1);
  EXPECT_EQ(Events("UnlockedJMTVideo"), 1);
  EXPECT_EQ(PrefManager::LoadInt(keys::ModeAdsWatched("Jungle", 1), 0), 1);  // still counted
  menu.currentLevel = 0;
  menu.currentMode = 1;
  EXPECT_TRUE(menu.CheckForLevelUnlocked());
  // Once per visit: choosing the mode again shows nothing (and it is open now anyway).
  menu.ChangeModeSelection(0);
  EXPECT_TRUE(Shown("modeUnlockPanel"));
  menu.StopModeUnlockRoutine();  // closed: no advertisement
  game_.StepSeconds(6.0f);
  EXPECT_FALSE(Shown("modeUnlockPanel"));
  EXPECT_EQ(ads_.Count("rewarded"), 1);
  menu.ChangeModeSelection(0);
  EXPECT_FALSE(Shown("modeUnlockPanel"));
}

TEST_F(MainMenu, ModeOffersOpenDinoHuntOnTheSecondAdvertisementAndAnimalHuntOnTheThird) {
  MainMenuController& menu = OpenMenu();
  struct Step {
    int mode;
    AdRecorder::Answer answer;
    const char* counter;    // the offer's text after it
    bool open;              // the mode's first level after it
    const char* event;      // logged by this step ("" none)
  };
  const Step steps[] = {
      {0, AdRecorder::Answer::Success, "1/2", false, ""},
      {0, AdRecorder::Answer::Failure, "1/2", false, ""},
      {0, AdRecorder::Answer::Success, "2/2", true, "UnlockedJMAHVideo"},
      {1, AdRecorder::Answer::Success, "1/3", false, ""},
      {1, AdRecorder::Answer::Success, "2/3", false, ""},
      {1, AdRecorder::Answer::Success, "3/3", true, "UnlockedJMTVideo"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.counter) + " mode " + std::to_string(s.mode));
    ads_.rewarded = s.answer;
    menu.mode2PopupShown = menu.mode3PopupShown = true;  // the pop-up is not what is tested here
    menu.LoadLevelUnlockAd(s.mode);
    EXPECT_EQ(TextOf(s.mode == 0 ? "watchLevelAdTextMode1" : "watchLevelAdTextMode2"), s.counter);
    if (*s.event) {
      EXPECT_EQ(Events(s.event), 1);
    }
    menu.currentMode = s.mode;
    menu.currentLevel = 0;
    EXPECT_EQ(menu.CheckForLevelUnlocked(), s.open);
  }
}

TEST_F(MainMenu, TheNextLevelOfferOpensTheFirstLockedLevelAndSelectsIt) {
  PrefManager::SaveInt(keys::UnlockedLevelMap(0, 2), 2);  // levels 0 and 1 open
  MainMenuController& menu = OpenMenu();
  ASSERT_FALSE(menu.levelButtons[2].Get()->unlocked);
  ads_.rewarded = AdRecorder::Answer::Failure;
  menu.LoadLevelUnlockAd();
  EXPECT_EQ(StoredInt(keys::UnlockedLevelMap(0, 2), -1), 2);  // nothing for a failed advertisement
  ads_.rewarded = AdRecorder::Answer::Success;
  menu.LoadLevelUnlockAd();
  EXPECT_EQ(Events("UnlockedJMFRLevel3Video"), 1);
  EXPECT_EQ(StoredInt(keys::UnlockedLevelMap(0, 2), -1), 3);
  EXPECT_EQ(menu.currentLevel, 2);
  game_.StepSeconds(2.0f);
  EXPECT_TRUE(menu.levelButtons[2].Get()->unlocked);
  EXPECT_FALSE(menu.levelButtons[3].Get()->unlocked);
}

TEST_F(MainMenu, AFreeCoinsAdvertisementAddsFiveHundredWithTenFlyingCoins) {
  MainMenuController& menu = OpenMenu();
  struct Case {
    int logType;
    AdRecorder::Answer answer;
    int coins;
    const char* event;
  };
  const Case cases[] = {{0, AdRecorder::Answer::Success, 500, "Reward500CoinsMainMenuVideo"},
                        {1, AdRecorder::Answer::Failure, 500, ""},
                        {4, AdRecorder::Answer::Success, 1000, "Reward500CoinsLevelSelectionVideo"},
                        {9, AdRecorder::Answer::Success, 1500, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logType);
    ads_.rewarded = c.answer;
    const auto before = Coins();
    menu.RewardClick(c.logType);
    EXPECT_EQ(PrefManager::LoadInt(keys::kTotalCoins, 0), c.coins);
    EXPECT_EQ(TextOf("mainMenuPanelCoinBarText"), std::to_string(c.coins));
    if (*c.event) {
      EXPECT_EQ(Events(c.event), 1);
    }
    // Ten copies, 0.05 s apart, each gone at the end of its 0.3 s shrink.
    std::set<std::pair<uint32_t, uint32_t>> flown;
    size_t most = 0;
    for (int frame = 0; frame < 60; ++frame) {
      game_.Step();
      auto now = Coins();
      size_t copies = 0;
      for (const auto& id : now)
        if (!before.count(id)) {
          flown.insert(id);
          ++copies;
        }
      most = std::max(most, copies);
    }
    EXPECT_EQ(flown.size(), c.answer == AdRecorder::Answer::Success ? 10u : 0u);
    EXPECT_LE(most, 7u);
    EXPECT_EQ(Coins(), before);
  }
  EXPECT_TRUE(Shown("rewardCompletePanel"));
}

TEST_F(MainMenu, StoreLinksOpenOnlyWebAddressesThroughTheDevice) {
  MainMenuController& menu = OpenMenu();
  std::vector<std::string> opened;
  game_.services().device().SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  menu.More();
  menu.Rate();  // this build's rate link is a file address: recorded, never opened
  ASSERT_EQ(game_.services().device().openedUrls().size(), 2u);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://games.example/longshot");
}

}  // namespace
